// Splitting and checking a typed reference such as "jn 3.16": the book
// abbreviation before the first space, the chapter.verse text after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textstore/BookCatalogue.h"

namespace lumavers {

enum class ReferenceFailure {
    None,
    NoSpace,               // the line holds no space
    EmptyAbbreviation,     // the line begins with the space
    AbbreviationNotFound,  // the text before the space is no book of the catalogue
    BadChapter,            // what follows the space does not begin with 1-9
};

struct ParsedReference {
    ReferenceFailure failure = ReferenceFailure::None;
    std::string bookAbbrev;    // the catalogue's abbreviation; on failure, the text before the first space
    std::string bookFileName;  // the abbreviation + ".txt"
    // What follows the book and its space, "3:16" and "3,16" as "3.16"; for a
    // range ("3.16-18", "3.36-4.2") its first verse alone.
    std::string verseRef;
    // The last verse of a range ("3.18", "4.2"); "" when the line names none.
    std::string rangeEnd;
    std::size_t verseStart = 0;  // where the verse text begins in the line (from 0)
};

// Parses an already lower-cased line. The book is the text before the first
// space when it is a catalogue item, else a book name that begins the line
// (bookNameAtStart: "jean 3.16", "1 jean 1.1"); the scope words "bi", "at"
// and "nt" are no books here. The book check comes before the chapter check.
// A ":" or "," right after the chapter number is read as ".".
ParsedReference parseReference(std::string_view refQuery, BookCatalogue& catalogue);

// The line the reference prompt shows for a failure (CP437, four leading
// blanks); empty for None.
std::string_view referenceFailureMessage(ReferenceFailure failure);

// The line told when the book has no such verse (CP437, two leading blanks).
std::string_view verseMissingMessage();

}  // namespace lumavers
