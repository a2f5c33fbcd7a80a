// A typed reference line, any bytes: the parse splits it without losing or
// inventing text, and accepts only what the lookup can use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "console/Cp437.h"
#include "reference/ReferenceParse.h"
#include "textstore/BookCatalogue.h"

using namespace lumavers;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static BookCatalogue catalogue;
    const std::string line = lowerCase({reinterpret_cast<const char*>(data), size});
    const ParsedReference parsed = parseReference(line, catalogue);

    if (line.find(' ') == std::string::npos) {
        require(parsed.failure == ReferenceFailure::NoSpace, "a line without a space is refused as such");
        return 0;
    }
    require(parsed.failure != ReferenceFailure::NoSpace, "a line with a space is not said to lack one");
    require(parsed.bookAbbrev + " " + parsed.verseRef == line, "abbreviation, space and verse make the line");
    require(parsed.bookAbbrev.find(' ') == std::string::npos, "the abbreviation ends at the first space");
    if (parsed.failure == ReferenceFailure::None) {
        require(catalogue.contains(parsed.bookAbbrev), "an accepted abbreviation is in the catalogue");
        require(parsed.bookFileName == parsed.bookAbbrev + ".txt", "the book file is named after the abbreviation");
        require(!parsed.verseRef.empty() && parsed.verseRef[0] >= '1' && parsed.verseRef[0] <= '9',
                "an accepted verse begins with a digit 1-9");
    }
    return 0;
}
