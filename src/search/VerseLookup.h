// Which lines of a book a typed reference shows, and the read of a book up
// to the first of them: the reference screen's rule and the one-shot mode's,
// in one place.
//
// The screen's rule: the first line of the book that begins with the verse
// text typed ("3.16", "3" for a chapter), then the browse goes on line by
// line. The one-shot mode, which prints the passage at once: a chapter alone
// is the lines of that chapter; a range ("3.16-18", "3.36-4.2") the lines
// whose chapter.verse lies in it, found by their numbers (the prefix rule
// would start "3.1-3" at 3.10, or skip the 3.2 of a book without 3.1), a
// range written backwards its first verse alone; anything else the screen's
// one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/TextFile.h"
#include "search/ReferenceParse.h"

namespace lumavers {

class VerseRule {
public:
    using Number = std::pair<long, long>;  // chapter, verse (0 when the line has none)

    // The screen's rule for the verse text typed (ParsedReference::verseRef).
    static VerseRule screen(std::string_view verseRef);
    // The one-shot mode's rule for a parsed reference.
    static VerseRule passage(const ParsedReference& parsed);
    // The verse chapter.verse of a list, found as the screen finds it.
    static VerseRule verse(long chapter, long verse);
    // The chapters first to last, whole.
    static VerseRule chapters(long first, long last);
    // The verses from first to last (a last before first: first alone).
    static VerseRule range(Number first, Number last);

    // Whether line is the first the reference shows (the first of the book
    // that this holds for).
    bool startsAt(std::string_view line) const;
    // Whether the first line found lies past the end of a range, which then
    // names no verse of the book.
    bool beyondEnd(std::string_view line) const;
    // Whether the line read after those shown so far is shown too: never by
    // the screen's rule nor for one verse; the lines of the chapter; the
    // verses up to a range's last.
    bool goesOn(std::string_view line) const;

    // Whether the rule names more than the one line it starts at.
    bool manyLines() const { return kind_ != Kind::Prefix; }

private:
    enum class Kind { Prefix, Chapter, Range };
    Kind kind_ = Kind::Prefix;
    std::string verseRef_;
    long chapter_ = 0;
    Number first_{}, last_{};
};

// A passage of a list of references: a book and which of its lines.
struct Passage {
    std::string book;  // the catalogue's abbreviation
    VerseRule rule;
};

// The references of a typed line, separated by ";" as French editions print
// them ("jn 3.16; rm 8.28; 1co 13.4-7"): a reference without a book is in
// the book before it ("1co 13.4-7; 4.2" is 1 Co 4.2); a list of verses of one
// chapter, the first separator after the chapter deciding ("jn 3.16,18" after
// "." or ":", "Jn 3,16.18" after ","); a chapter range ("jn 3-4"), both
// chapters whole; a chapter in a list, whole. failure and failed tell of the
// first reference that cannot be read (the others are not looked at).
struct ReferenceList {
    ReferenceFailure failure = ReferenceFailure::None;
    ParsedReference failed;          // the reference that failed, parsed
    std::string failedText;          // and as it was typed
    ParsedReference first;           // the first reference, parsed
    std::vector<Passage> passages;   // in the order typed
    // One reference of one verse or one chapter, as the screen has always
    // read it: shown from its first line, the book then walked to its end.
    bool single = false;
};
// With blankMayBeLeftOut, a reference without the blank between its book and
// its numbers is read with it ("jn3.16", "1co13.4", "ps23").
ReferenceList parseReferences(std::string_view refQuery, BookCatalogue& catalogue, bool blankMayBeLeftOut = false);

// The chapter and verse numbers a book line begins with ("3.16    Car"), or
// nothing.
std::optional<std::pair<long, long>> verseNumber(std::string_view line);

// Reads the book open on kBookChannel (readBookLine) up to the first line
// the rule starts at, into line: true; false when the end line "eof" comes
// first, line then being "eof". Errors as readBookLine.
bool readToVerse(TextFiles& files, std::string& line, const VerseRule& rule);

}  // namespace lumavers
