// A typed reference line, any bytes: the parse splits it without losing or
// inventing text, and accepts only what the lookup can use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "search/ReferenceParse.h"
#include "search/VerseLookup.h"
#include "text/CaseRules.h"
#include "textstore/BookCatalogue.h"

using namespace lumavers;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static BookCatalogue catalogue;
    const std::string line = lowerCase({reinterpret_cast<const char*>(data), size});
    const ParsedReference parsed = parseReference(line, catalogue);

    // Several references, lists and ranges: a list read is all books of the
    // catalogue; a line of one reference fails as that reference does.
    for (const bool blankMayBeLeftOut : {false, true}) {
        const ReferenceList list = parseReferences(line, catalogue, blankMayBeLeftOut);
        require((list.failure == ReferenceFailure::None) != list.passages.empty(), "passages, or a failure");
        for (const Passage& passage : list.passages) {
            require(catalogue.contains(passage.book) && passage.book != "bi" && passage.book != "at" &&
                        passage.book != "nt",
                    "each passage is in a book");
        }
        if (!blankMayBeLeftOut && line.find(';') == std::string::npos) {
            require(list.failure == parsed.failure, "one reference fails as it always did");
        }
    }

    if (line.find(' ') == std::string::npos) {
        require(parsed.failure == ReferenceFailure::NoSpace, "a line without a space is refused as such");
        return 0;
    }
    require(parsed.failure != ReferenceFailure::NoSpace, "a line with a space is not said to lack one");
    const std::size_t space = line.find(' ');
    const std::string head = line.substr(0, space);
    // The book is the text before the first space, or else a name that
    // begins the line and ends at a space.
    if (parsed.verseStart == space + 1) {
        require(parsed.failure == ReferenceFailure::EmptyAbbreviation || parsed.bookAbbrev == head ||
                    catalogue.contains(parsed.bookAbbrev),
                "the abbreviation is what comes before the first space, or a book's");
    } else {
        require(parsed.verseStart > space + 1 && parsed.verseStart <= line.size() && line[parsed.verseStart - 1] == ' ',
                "a book's name ends at a space");
        require(parsed.failure == ReferenceFailure::None || parsed.failure == ReferenceFailure::BadChapter,
                "a book found by its name is not refused as unknown");
        require(!catalogue.contains(head) || head == "bi" || head == "at" || head == "nt",
                "an abbreviation typed is taken before any name");
    }
    // The verse is what follows the book: one separator after the chapter
    // made a point; a range cut to its first verse, behind which a dash.
    const std::string rest = line.substr(parsed.verseStart);
    if (parsed.rangeEnd.empty()) {
        require(parsed.verseRef.size() == rest.size(), "the verse is what comes after the book");
    } else {
        require(parsed.verseRef.size() < rest.size() && rest[parsed.verseRef.size()] == '-', "a range has a dash");
    }
    std::size_t changed = 0;
    for (std::size_t i = 0; i < parsed.verseRef.size(); ++i) {
        if (parsed.verseRef[i] == rest[i]) continue;
        require(parsed.verseRef[i] == '.' && (rest[i] == ':' || rest[i] == ','), "only a separator becomes a point");
        ++changed;
    }
    require(changed <= 1, "one separator at most becomes a point");
    require(parsed.bookAbbrev.find(' ') == std::string::npos, "the abbreviation holds no space");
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
