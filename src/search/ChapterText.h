// The verses of one chapter, for the views that show a chapter whole. They
// read the books with reads of their own: the book channel, where a browse
// may stand, is left alone. One chapter is held at a time, never a book.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textstore/Version.h"

namespace lumavers {

// A verse by its book (place in the catalogue), chapter and verse numbers.
struct VersePlace {
    std::size_t book = 0;
    long chapter = 0;
    long verse = 0;
    bool operator==(const VersePlace&) const = default;
};

// The verse of a verse display line ("-JN 3.16    Car..."), or nothing when
// the line is none.
std::optional<VersePlace> placeOfDisplayLine(std::string_view line);
// "JN 3.16": the reference of a verse as its display line begins.
std::string shownReference(const VersePlace& place);

struct ChapterVerse {
    long verse = 0;
    std::string text;  // CP437, as the book line has it after its numbers and blanks
};

struct Chapter {
    std::size_t book = 0;
    long chapter = 0;
    std::vector<ChapterVerse> verses;  // in the order of the book
};

// Which chapter of a book readChapter reads.
enum class ChapterPick {
    At,      // the one numbered so
    After,   // the first numbered above
    Before,  // the last numbered below
};

// Reads the chapter of the book of version that pick names from `chapter`:
// every line of the book with that chapter's number; a line without numbers
// joins the verse before it. Nothing when the book's file cannot be read, or
// holds no such chapter.
std::optional<Chapter> readChapter(const Version& version, std::size_t book, long chapter,
                                   ChapterPick pick = ChapterPick::At);

// The chapter after (or before) the one given, on into the next books (back
// into the books before) past those the version lacks; nothing at the end
// (the start) of the Bible.
std::optional<Chapter> nextChapter(const Version& version, std::size_t book, long chapter);
std::optional<Chapter> previousChapter(const Version& version, std::size_t book, long chapter);

}  // namespace lumavers
