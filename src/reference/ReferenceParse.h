// Splitting and checking a typed reference such as "jn 3.16": the book
// abbreviation before the first space, the chapter.verse text after it.
#pragma once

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
    std::string bookAbbrev;    // lower case, as typed
    std::string bookFileName;  // the abbreviation + ".txt"
    std::string verseRef;      // everything after the first space, "3:16" and "3,16" as "3.16"
};

// Parses an already lower-cased line. The catalogue check comes before the
// chapter check; the scope words "bi", "at" and "nt" are no books here. A ":"
// or "," right after the chapter number is read as ".".
ParsedReference parseReference(std::string_view refQuery, BookCatalogue& catalogue);

}  // namespace lumavers
