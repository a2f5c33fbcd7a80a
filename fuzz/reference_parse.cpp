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
    const std::string rest = line.substr(line.find(' ') + 1);
    require(parsed.bookAbbrev + " " + rest == line, "the abbreviation is what comes before the first space");
    require(parsed.verseRef.size() == rest.size(), "the verse is what comes after it");
    std::size_t changed = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (parsed.verseRef[i] == rest[i]) continue;
        require(parsed.verseRef[i] == '.' && (rest[i] == ':' || rest[i] == ','), "only a separator becomes a point");
        ++changed;
    }
    require(changed <= 1, "one separator at most becomes a point");
    require(parsed.bookAbbrev.find(' ') == std::string::npos, "the abbreviation ends at the first space");
    if (parsed.failure == ReferenceFailure::None) {
        require(catalogue.contains(parsed.bookAbbrev), "an accepted abbreviation is in the catalogue");
        require(parsed.bookAbbrev != "bi" && parsed.bookAbbrev != "at" && parsed.bookAbbrev != "nt",
                "a scope word is no book");
        require(parsed.bookFileName == parsed.bookAbbrev + ".txt", "the book file is named after the abbreviation");
        require(!parsed.verseRef.empty() && parsed.verseRef[0] >= '1' && parsed.verseRef[0] <= '9',
                "an accepted verse begins with a digit 1-9");
    }
    return 0;
}
