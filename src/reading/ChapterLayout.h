// How the reading view lays a chapter out: lines broken between words to a
// width, each verse from a new line with its number at the left, alone or
// beside the same verse of another version (two columns, each pair of
// verses from the same row) or followed by it. Pure: the view draws it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/Page.h"
#include "search/ChapterText.h"
#include "search/Query.h"

namespace lumavers {

// text broken into lines of at most width bytes (CP437: one column each),
// the first of at most firstWidth: between words, the blanks where a line
// is broken left out; a word longer than a line is cut where the line ends.
// An empty or blank text is one empty line. Widths below 1 count as 1.
std::vector<std::string_view> breakLines(std::string_view text, std::size_t firstWidth, std::size_t width);

// A piece of a laid-out line: text from a column (1 the measure's first), in an ink.
struct LaidSpan {
    int column = 1;
    std::string text;
    Ink ink = Ink::Text;
};

struct LaidLine {
    long verse = 0;       // the verse the line belongs to
    bool first = false;   // the verse's first line
    std::vector<LaidSpan> spans;
};

enum class Pairing {
    One,         // the chapter alone
    Stacked,     // each verse followed by the other version's
    SideBySide,  // two columns, each pair of verses from the same row
};

struct ChapterLines {
    std::vector<LaidLine> lines;
    int otherColumn = 0;  // where the other version's column begins, side by side
    // The line a verse begins at, or the first line of the verse after it
    // when the chapter lacks it; 0 past the end.
    std::size_t lineOf(long verse) const;
};

// What the layout is asked for: the chapter, the other version's same
// chapter when paired (null when that version lacks it: every verse of it
// then a dash), the width of the measure, the verse to mark (0 none) and
// the letter the other version's lines are marked with when stacked; with a
// query, the words it finds in each verse of both, in the ink Found.
struct LayoutRequest {
    const Chapter* chapter = nullptr;
    const Chapter* other = nullptr;
    Pairing pairing = Pairing::One;
    int width = 80;
    long marked = 0;
    char otherLetter = 'd';
    const Query* found = nullptr;
};

// The verses of both, paired by their numbers in the order the chapter
// gives them, a verse only the other has placed after the ones below it.
ChapterLines layChapter(const LayoutRequest& request);

// The gap between the two columns laid side by side.
inline constexpr int kColumnGap = 3;

}  // namespace lumavers
