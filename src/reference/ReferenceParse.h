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
    AbbreviationNotFound,  // the text before the space is no catalogue item
    BadChapter,            // what follows the space does not begin with 1-9
};

struct ParsedReference {
    ReferenceFailure failure = ReferenceFailure::None;
    std::string bookAbbrev;    // lower case, as typed
    std::string bookFileName;  // the abbreviation + ".txt"
    std::string verseRef;      // everything after the first space
};

// Parses an already lower-cased line. The catalogue check comes before the
// chapter check and accepts the scope words like books.
ParsedReference parseReference(std::string_view refQuery, BookCatalogue& catalogue);

}  // namespace lumavers
