#include "reference/ReferenceParse.h"

namespace lumavers {

ParsedReference parseReference(std::string_view refQuery, BookCatalogue& catalogue) {
    ParsedReference parsed;
    const std::size_t space = refQuery.find(' ');
    if (space == std::string_view::npos) {
        parsed.failure = ReferenceFailure::NoSpace;
        return parsed;
    }
    parsed.bookAbbrev = std::string(refQuery.substr(0, space));
    parsed.bookFileName = parsed.bookAbbrev;
    parsed.verseRef = std::string(refQuery.substr(space + 1));
    if (parsed.bookAbbrev.empty()) {
        parsed.failure = ReferenceFailure::EmptyAbbreviation;
        return parsed;
    }
    if (!catalogue.contains(parsed.bookAbbrev)) {
        parsed.failure = ReferenceFailure::AbbreviationNotFound;
        return parsed;
    }
    parsed.bookFileName += ".txt";
    if (parsed.verseRef.empty() || parsed.verseRef[0] < '1' || parsed.verseRef[0] > '9') {
        parsed.failure = ReferenceFailure::BadChapter;
    }
    return parsed;
}

}  // namespace lumavers
