#include "reference/ReferenceParse.h"

#include <algorithm>

namespace lumavers {

namespace {

// "bi", "at" and "nt": the items between the books and the end marker.
bool isScopeWord(std::string_view text) {
    const auto& items = BookCatalogue::kItems;
    return std::find(items.begin() + BookCatalogue::kBooks, items.end() - 1, text) != items.end() - 1;
}

}  // namespace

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
    // "3:16" (the international form) and "3,16" (the French one) mean 3.16.
    const std::size_t chapterEnd = parsed.verseRef.find_first_not_of("0123456789");
    if (chapterEnd != std::string::npos && chapterEnd > 0 &&
        (parsed.verseRef[chapterEnd] == ':' || parsed.verseRef[chapterEnd] == ',')) {
        parsed.verseRef[chapterEnd] = '.';
    }
    if (parsed.bookAbbrev.empty()) {
        parsed.failure = ReferenceFailure::EmptyAbbreviation;
        return parsed;
    }
    // The scope words of the word search are no books to look a verse up in.
    if (!catalogue.contains(parsed.bookAbbrev) || isScopeWord(parsed.bookAbbrev)) {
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
