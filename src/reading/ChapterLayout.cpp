#include "reading/ChapterLayout.h"

#include <algorithm>
#include <utility>

#include "search/VerseMatch.h"

namespace lumavers {

std::vector<std::string_view> breakLines(std::string_view text, std::size_t firstWidth, std::size_t width) {
    firstWidth = std::max<std::size_t>(firstWidth, 1);
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string_view> lines;
    std::size_t at = text.find_first_not_of(' ');
    while (at != std::string_view::npos) {
        const std::size_t room = lines.empty() ? firstWidth : width;
        std::string_view rest = text.substr(at);
        std::size_t end = rest.size();
        if (end > room) {
            // The last blank that lets the line end within the room; none: the
            // first word is longer than a line and is cut.
            const std::size_t blank = rest.substr(0, room + 1).find_last_of(' ');
            end = blank == std::string_view::npos ? room : blank;
        }
        std::string_view line = rest.substr(0, end);
        line.remove_suffix(line.size() - (line.find_last_not_of(' ') + 1));
        lines.push_back(line);
        at = text.find_first_not_of(' ', at + end);
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

std::size_t ChapterLines::lineOf(long verse) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].first && lines[i].verse >= verse) return i;
    }
    return lines.size();
}

namespace {

// A verse of the pairing: its number and its texts in both (null: lacking).
struct Pair {
    long verse;
    const std::string* mine;
    const std::string* other;
};

// The verses of both by their numbers: the chapter's in its order, each of
// the other's placed with the verse of its number (the n-th of a number
// with the n-th), or, lacking one, before the first verse numbered above it.
std::vector<Pair> pairVerses(const Chapter& mine, const Chapter* other) {
    std::vector<Pair> pairs;
    for (const ChapterVerse& v : mine.verses) pairs.push_back({v.verse, &v.text, nullptr});
    if (other == nullptr) return pairs;
    for (const ChapterVerse& v : other->verses) {
        auto slot = std::find_if(pairs.begin(), pairs.end(),
                                 [&](const Pair& p) { return p.verse == v.verse && p.other == nullptr && p.mine; });
        if (slot != pairs.end()) {
            slot->other = &v.text;
            continue;
        }
        const auto above = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.verse > v.verse; });
        pairs.insert(above, {v.verse, nullptr, &v.text});
    }
    return pairs;
}

// The places of a verse text where the query's words stand (offsets in text).
using Places = std::vector<std::pair<std::size_t, std::size_t>>;
Places placesIn(const std::string& text, const Query* query) {
    if (query == nullptr) return {};
    // The verse as a book line has it, its numbers first: what the query is matched against.
    constexpr std::string_view kNumbers = "1.1 ";
    Places places = foundPlaces(std::string(kNumbers) + text, *query);
    for (auto& [begin, end] : places) {
        begin -= std::min(begin, kNumbers.size());
        end -= std::min(end, kNumbers.size());
    }
    return places;
}

// Adds piece, a line of text broken off whole, from column on in ink, the
// places found in it in the ink Found.
void addText(LaidLine& line, int column, std::string_view piece, const std::string& whole, const Places& places,
             Ink ink) {
    if (piece.empty() || places.empty()) {
        line.spans.push_back({column, std::string(piece), ink});
        return;
    }
    const std::size_t from = static_cast<std::size_t>(piece.data() - whole.data());
    std::size_t at = 0;  // in piece
    const auto add = [&](std::size_t end, Ink spanInk) {
        if (end <= at) return;
        line.spans.push_back({column + static_cast<int>(at), std::string(piece.substr(at, end - at)), spanInk});
        at = end;
    };
    for (const auto& [begin, end] : places) {
        if (end <= from + at || begin >= from + piece.size()) continue;
        add(std::max(begin, from) - from, ink);
        add(std::min(end, from + piece.size()) - from, Ink::Found);
    }
    add(piece.size(), ink);
}

int digits(long n) {
    int count = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++count;
    return count;
}

std::string rightAligned(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace

ChapterLines layChapter(const LayoutRequest& request) {
    ChapterLines laid;
    if (request.chapter == nullptr) return laid;
    const bool paired = request.pairing != Pairing::One;
    const std::vector<Pair> pairs = pairVerses(*request.chapter, paired ? request.other : nullptr);
    static const std::string kLacking = "-";

    int numberWidth = 1;
    for (const Pair& p : pairs) numberWidth = std::max(numberWidth, digits(p.verse));
    const int textColumn = numberWidth + 2;
    const int textWidth = std::max(request.width - textColumn + 1, 1);
    const int columnWidth = std::max((textWidth - kColumnGap) / 2, 1);
    const int otherColumn = textColumn + columnWidth + kColumnGap;
    if (request.pairing == Pairing::SideBySide) laid.otherColumn = otherColumn;

    for (const Pair& p : pairs) {
        const bool marked = request.marked != 0 && p.verse == request.marked;
        const Ink textInk = marked ? Ink::Marked : Ink::Text;
        const std::string& mine = p.mine ? *p.mine : kLacking;
        const std::string& other = paired && p.other ? *p.other : kLacking;
        const Places minePlaces = p.mine ? placesIn(mine, request.found) : Places{};
        const Places otherPlaces = paired && p.other ? placesIn(other, request.found) : Places{};
        const auto numberSpan = [&] {
            return LaidSpan{1, rightAligned(std::to_string(p.verse), numberWidth), marked ? Ink::Reversed : Ink::Strong};
        };
        if (request.pairing == Pairing::SideBySide) {
            const auto left = breakLines(mine, static_cast<std::size_t>(columnWidth), static_cast<std::size_t>(columnWidth));
            const auto right = breakLines(other, static_cast<std::size_t>(columnWidth), static_cast<std::size_t>(columnWidth));
            for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
                LaidLine line{p.verse, i == 0, {}};
                if (i == 0) line.spans.push_back(numberSpan());
                if (i < left.size()) addText(line, textColumn, left[i], mine, minePlaces, textInk);
                if (i < right.size()) addText(line, otherColumn, right[i], other, otherPlaces, textInk);
                laid.lines.push_back(std::move(line));
            }
            continue;
        }
        // One under the other: each version's lines, the first with the
        // verse's number or the other version's letter.
        const auto addLines = [&](const std::string& text, const Places& places, LaidSpan tag, bool opensVerse) {
            const auto width = static_cast<std::size_t>(textWidth);
            const auto lines = breakLines(text, width, width);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                LaidLine line{p.verse, opensVerse && i == 0, {}};
                if (i == 0) line.spans.push_back(std::move(tag));
                addText(line, textColumn, lines[i], text, places, textInk);
                laid.lines.push_back(std::move(line));
            }
        };
        addLines(mine, minePlaces, numberSpan(), true);
        if (request.pairing == Pairing::Stacked) {
            addLines(other, otherPlaces, {1, rightAligned(std::string(1, request.otherLetter), numberWidth), Ink::Strong},
                     false);
        }
    }
    return laid;
}

}  // namespace lumavers
