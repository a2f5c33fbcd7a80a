/*
 * Runs the current search again over its whole scope, collects the place of each verse found, and
 * lets the user pick one from a grid of references. The grid is filled row by row, and the cursor
 * is an index into the collected places, from which its row and column follow. Each pass of the
 * key loop draws the page, waits for a key and moves the cursor or opens the chapter. The layout
 * must be computed before the first move, and again whenever the window may have changed, because
 * scrolling depends on the cells per row and the rows shown.
 */
#include "reading/FoundList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/Keys.h"
#include "console/Page.h"
#include "reading/PagerKeys.h"
#include "reading/ReadingView.h"
#include "search/ScopeScan.h"
#include "search/VerseLookup.h"
#include "text/CaseRules.h"

namespace lumavers {

namespace {

// Keeps where each found verse is.
class PlaceSink : public ScanSink {
public:
    // Keeps a reference, so the vector must outlive the sink.
    explicit PlaceSink(std::vector<VersePlace>& places) : places_(places) {}
    Next verse(const ScannedVerse& verse) override {
        // A verse whose number cannot be read is still listed, as chapter 0, verse 0.
        const auto number = verseNumber(verse.searched).value_or(std::pair<long, long>{0, 0});
        places_.push_back({verse.book, number.first, number.second});
        return Next::Go;
    }

private:
    std::vector<VersePlace>& places_;
};

std::vector<VersePlace> placesFound(const AppState& s) {
    std::vector<VersePlace> places;
    PlaceSink sink(places);
    TextFiles files;
    ScopeScan scan(files, s.version, s.scan.query);
    ScanPlace place = ScanPlace::startOf(s.scan.scope);
    scan.run(s.scan.scope, place, sink);
    return places;
}

// Holds the grid's state: references_ runs parallel to places_, and topRow_ counts rows of the
// grid, not verses. places_ must not be empty, which runFoundList checks before building one.
class FoundList {
public:
    FoundList(Program& program, std::vector<VersePlace> places, std::size_t cursor)
        : program_(program), places_(std::move(places)), cursor_(cursor) {
        for (const VersePlace& place : places_) {
            references_.push_back(shownReference(place));
            // Cells are as wide as the longest reference plus two blanks between columns.
            cellWidth_ = std::max(cellWidth_, static_cast<int>(references_.back().size()) + 2);
        }
    }

    void run();

private:
    void layOut() {
        size_ = program_.console.windowSize();
        // The grid starts at column 2, hence the column taken off. With 80 columns and cells of 9,
        // 79 / 9 gives 8 cells a row.
        perRow_ = std::max((size_.columns - 1) / cellWidth_, 1);
    }
    // The title and the status line take the two other rows.
    int bodyRows() const { return std::max(size_.rows - 2, 1); }
    long rowOf(std::size_t item) const { return static_cast<long>(item) / perRow_; }
    void moveTo(long item) {
        // Clamping lets callers pass an index beyond either end: Down on the last row goes to the
        // last verse, Up on the first row to the first.
        cursor_ = static_cast<std::size_t>(std::clamp<long>(item, 0, static_cast<long>(places_.size()) - 1));
        // The cursor's row in view.
        if (rowOf(cursor_) < topRow_) topRow_ = rowOf(cursor_);
        // Scrolls just far enough: with 22 body rows and row 0 at the top, a cursor on row 22
        // makes row 1 the top.
        if (rowOf(cursor_) >= topRow_ + bodyRows()) topRow_ = rowOf(cursor_) - bodyRows() + 1;
    }
    Page draw() const;

    Program& program_;
    std::vector<VersePlace> places_;
    std::vector<std::string> references_;
    std::size_t cursor_;
    int cellWidth_ = 1;
    WindowSize size_{};
    int perRow_ = 1;
    long topRow_ = 0;
    bool unreadable_ = false;  // the last verse chosen could not be read
};

Page FoundList::draw() const {
    Page page(size_);
    const AppState& s = program_.state;
    const std::size_t count = places_.size();
    std::string title = std::to_string(count) + (count == 1 ? " verset trouv\x82 : " : " versets trouv\x82s : ");
    title += s.scan.query.label + " dans " + upperCase(s.scan.scope.title);
    page.put(1, 2, title, Ink::Strong);
    for (int row = 0; row < bodyRows(); ++row) {
        for (int column = 0; column < perRow_; ++column) {
            const long item = (topRow_ + row) * perRow_ + column;
            if (item >= static_cast<long>(count)) break;
            const int at = 2 + column * cellWidth_;
            const bool under = static_cast<std::size_t>(item) == cursor_;
            page.put(row + 2, at, references_[static_cast<std::size_t>(item)], under ? Ink::Reversed : Ink::Text);
        }
    }
    page.paint(size_.rows, 1, size_.columns, Ink::Reversed);
    // The literal is split after \x82 because a hex escape takes in every hex digit that follows,
    // and the e would become part of it.
    const std::string keys = unreadable_ ? " Ce chapitre ne peut pas \x88tre lu."
                                         : " \x18\x19\x1b\x1a choisir \xFA Entr\x82" "e lire \xFA q retour";
    page.put(size_.rows, 1, keys, Ink::Reversed);
    const std::string where = std::to_string(cursor_ + 1) + " sur " + std::to_string(count) + " ";
    page.putEndingAt(size_.rows, size_.columns, where, Ink::Reversed, static_cast<int>(keys.size()) + 2);
    return page;
}

void FoundList::run() {
    layOut();
    moveTo(static_cast<long>(cursor_));
    for (;;) {
        const std::string key = program_.console.waitKeyOn(draw());
        const long at = static_cast<long>(cursor_);
        // One row less than the body holds, so a page move leaves a row of the previous view
        // visible when the body has more than one.
        const long page = static_cast<long>(perRow_) * std::max(bodyRows() - 1, 1);
        // Cleared at each key, so the message about an unreadable chapter lasts for one page only.
        unreadable_ = false;
        switch (pagerKey(key)) {
        case PagerKey::Back: return;
        case PagerKey::Right: moveTo(at + 1); break;
        case PagerKey::Left: moveTo(at - 1); break;
        case PagerKey::Down: moveTo(at + perRow_); break;
        case PagerKey::Up: moveTo(at - perRow_); break;
        case PagerKey::PageDown: moveTo(at + page); break;
        case PagerKey::PageUp: moveTo(at - page); break;
        case PagerKey::Top: moveTo(0); break;
        case PagerKey::Bottom: moveTo(static_cast<long>(places_.size()) - 1); break;
        case PagerKey::Other:
            if (key == kWindowResized) {
                layOut();
                // A new width changes the cells per row, so the same verse may now be on another
                // row and topRow_ has to be set again.
                moveTo(at);
            } else if (key == kEnter || key == "l" || key == "L") {
                unreadable_ = !runReadingView(program_, places_[cursor_], &program_.state.scan.query);
                // The window may have changed while the chapter was read.
                layOut();
                moveTo(at);
            }
            break;
        }
    }
}

}  // namespace

bool runFoundList(Program& program, const VersePlace& shown) {
    std::vector<VersePlace> places = placesFound(program.state);
    if (places.empty()) return false;
    const auto at = std::find(places.begin(), places.end(), shown);
    // The index is taken before places is moved from; a verse that is not in the list puts the
    // cursor on the first one.
    const std::size_t cursor = at == places.end() ? 0 : static_cast<std::size_t>(at - places.begin());
    FoundList(program, std::move(places), cursor).run();
    return true;
}

}  // namespace lumavers
