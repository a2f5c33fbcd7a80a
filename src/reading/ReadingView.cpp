#include "reading/ReadingView.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/Keys.h"
#include "console/Page.h"
#include "reading/ChapterLayout.h"
#include "reading/PagerKeys.h"
#include "search/BookNames.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

// The widest a line of one version is drawn, and of two side by side: wider
// lines are hard to follow, so a wide window shows them centred.
constexpr int kMeasure = 100;
constexpr int kPairedMeasure = 200;
// Two versions go side by side from this width on, else one under the other.
constexpr int kSideBySideWidth = 100;

// The keys, on the status line (a).
constexpr std::string_view kKeysLine =
    " \x18\x19 ligne \xFA Espace b page \xFA g G d\x82""but fin \xFA \x1b \x1a chapitre \xFA c comparer \xFA q retour";

class ReadingView {
public:
    ReadingView(Program& program, Chapter chapter, const VersePlace& marked, const Query* found)
        : program_(program), chapter_(std::move(chapter)), marked_(marked), found_(found) {}

    void run();

private:
    const Version& version() const { return program_.state.version; }
    const Version& otherVersion() const { return program_.state.otherVersion(); }
    bool comparing() const { return program_.state.compareVersions; }
    int bodyRows() const { return std::max(size_.rows - 2, 1); }
    std::size_t lastTop() const {
        const auto body = static_cast<std::size_t>(bodyRows());
        return laid_.lines.size() > body ? laid_.lines.size() - body : 0;
    }
    void scrollTo(long top) {
        top_ = static_cast<std::size_t>(std::clamp<long>(top, 0, static_cast<long>(lastTop())));
    }
    long shownTop() const { return static_cast<long>(top_); }

    // Lays the chapter out again for the window and the pairing, the verse
    // at the top kept there.
    void layOut();
    // Shows the marked verse: from the top of the chapter when it is on the
    // first page, else a third of the way down.
    void showMarked();
    void turnTo(std::optional<Chapter> chapter, std::string_view atEnd);
    Page draw() const;
    // False when the key ends the view.
    bool take(const std::string& key);

    Program& program_;
    Chapter chapter_;
    std::optional<Chapter> other_;  // the other version's same chapter, when compared
    bool otherRead_ = false;        // other_ is for chapter_
    VersePlace marked_;
    const Query* found_;
    WindowSize size_{};
    ChapterLines laid_;
    Pairing pairing_ = Pairing::One;
    int measure_ = 80, left_ = 1;
    std::size_t top_ = 0;
    bool keysShown_ = false;
    std::string notice_;  // said on the status line until the next key
};

void ReadingView::layOut() {
    const long topVerse = top_ < laid_.lines.size() ? laid_.lines[top_].verse : 0;
    size_ = program_.console.windowSize();
    pairing_ = !comparing() ? Pairing::One : size_.columns >= kSideBySideWidth ? Pairing::SideBySide : Pairing::Stacked;
    if (pairing_ != Pairing::One && !otherRead_) {
        other_ = readChapter(otherVersion(), chapter_.book, chapter_.chapter);
        otherRead_ = true;
    }
    measure_ = std::min(size_.columns, pairing_ == Pairing::SideBySide ? kPairedMeasure
                                       : pairing_ == Pairing::Stacked  ? size_.columns
                                                                       : kMeasure);
    left_ = (size_.columns - measure_) / 2 + 1;
    const long marked = marked_.book == chapter_.book && marked_.chapter == chapter_.chapter ? marked_.verse : 0;
    laid_ = layChapter({.chapter = &chapter_,
                        .other = other_ ? &*other_ : nullptr,
                        .pairing = pairing_,
                        .width = measure_,
                        .marked = marked,
                        .otherLetter = otherVersion().prefix()[0],
                        .found = found_});
    scrollTo(topVerse == 0 ? 0 : static_cast<long>(laid_.lineOf(topVerse)));
}

void ReadingView::showMarked() {
    const std::size_t first = laid_.lineOf(marked_.verse);
    std::size_t end = first;
    while (end < laid_.lines.size() && laid_.lines[end].verse == marked_.verse) ++end;
    if (end <= static_cast<std::size_t>(bodyRows())) scrollTo(0);
    else scrollTo(static_cast<long>(first) - bodyRows() / 3);
}

void ReadingView::turnTo(std::optional<Chapter> chapter, std::string_view atEnd) {
    if (!chapter) {
        notice_ = atEnd;
        return;
    }
    chapter_ = std::move(*chapter);
    otherRead_ = false;
    other_.reset();
    // Shown from its first verse: no verse at the top to keep.
    laid_ = {};
    layOut();
}

Page ReadingView::draw() const {
    Page page(size_);
    const int right = left_ + measure_ - 1;
    // The title: the book and the chapter, the version (both, when compared).
    const std::string title = bookTitle(chapter_.book) + " " + std::to_string(chapter_.chapter);
    const std::string& name = version().name;
    const std::string& otherName = otherVersion().name;
    if (pairing_ == Pairing::SideBySide) {
        const int otherStart = left_ + laid_.otherColumn - 1;
        std::string mine = title + " \xFA " + name;
        mine.resize(std::min(mine.size(), static_cast<std::size_t>(std::max(otherStart - left_ - 1, 0))));
        page.put(1, left_, mine, Ink::Strong);
        page.put(1, otherStart, otherName, Ink::Strong);
    } else {
        const std::string names = pairing_ == Pairing::One
                                      ? name
                                      : name + " \xFA " + std::string(1, otherVersion().prefix()[0]) + " : " + otherName;
        page.put(1, left_, title, Ink::Strong);
        page.putEndingAt(1, right, names, Ink::Strong, left_ + static_cast<int>(title.size()) + 2);
    }
    for (int row = 0; row < bodyRows(); ++row) {
        const std::size_t at = top_ + static_cast<std::size_t>(row);
        if (at >= laid_.lines.size()) break;
        for (const LaidSpan& span : laid_.lines[at].spans) page.put(row + 2, left_ + span.column - 1, span.text, span.ink);
    }
    // The status line: where the page stands in the chapter, or a notice,
    // or the keys.
    const int status = size_.rows;
    page.paint(status, left_, measure_, Ink::Reversed);
    if (keysShown_) {
        page.put(status, left_, kKeysLine, Ink::Reversed);
        return page;
    }
    std::string where = notice_;
    if (where.empty() && !laid_.lines.empty()) {
        const long first = laid_.lines[top_].verse;
        const long last = laid_.lines[std::min(top_ + static_cast<std::size_t>(bodyRows()), laid_.lines.size()) - 1].verse;
        where = first == last ? "verset " + std::to_string(first) : "versets " + std::to_string(first) + " \x85 " + std::to_string(last);
        where += " sur " + std::to_string(chapter_.verses.size());
    }
    page.put(status, left_ + 1, where, Ink::Reversed);
    constexpr std::string_view kHelp = "a aide \xFA q retour ";
    page.putEndingAt(status, right, kHelp, Ink::Reversed, left_ + static_cast<int>(where.size()) + 3);
    return page;
}

bool ReadingView::take(const std::string& key) {
    const long page = std::max(bodyRows() - 1, 1);
    notice_.clear();
    const bool wasShown = keysShown_;
    keysShown_ = false;
    PagerKey move = pagerKey(key);
    // Enter goes a line on; n and p turn the chapters as the arrows do.
    if (key == kEnter) move = PagerKey::Down;
    if (key == "n" || key == "N") move = PagerKey::Right;
    if (key == "p" || key == "P") move = PagerKey::Left;
    switch (move) {
    case PagerKey::Back: return false;
    case PagerKey::Down: scrollTo(shownTop() + 1); break;
    case PagerKey::Up: scrollTo(shownTop() - 1); break;
    case PagerKey::PageDown: scrollTo(shownTop() + page); break;
    case PagerKey::PageUp: scrollTo(shownTop() - page); break;
    case PagerKey::Top: scrollTo(0); break;
    case PagerKey::Bottom: scrollTo(static_cast<long>(lastTop())); break;
    case PagerKey::Right:
        turnTo(nextChapter(version(), chapter_.book, chapter_.chapter), "Dernier chapitre de la Bible.");
        break;
    case PagerKey::Left:
        turnTo(previousChapter(version(), chapter_.book, chapter_.chapter), "Premier chapitre de la Bible.");
        break;
    case PagerKey::Other:
        if (key == kWindowResized) {
            keysShown_ = wasShown;
            layOut();
        } else if (key == "c" || key == "C") {
            program_.state.compareVersions = !comparing();
            layOut();
        } else if (key == "a" || key == "A") {
            keysShown_ = !wasShown;
        }
        break;
    }
    return true;
}

void ReadingView::run() {
    layOut();
    showMarked();
    for (;;) {
        const Page page = draw();
        if (!take(program_.console.waitKeyOn(page))) return;
    }
}

}  // namespace

bool runReadingView(Program& program, const VersePlace& at, const Query* found) {
    std::optional<Chapter> chapter = readChapter(program.state.version, at.book, at.chapter);
    if (!chapter) return false;
    ReadingView(program, std::move(*chapter), at, found).run();
    return true;
}

}  // namespace lumavers
