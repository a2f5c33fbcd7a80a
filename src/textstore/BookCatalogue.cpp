/*
 * Holds the catalogue's words and reads them through one cursor, which nextItem moves and contains
 * rewinds: a lookup in the middle of a walk loses the walk's place.
 */
#include "textstore/BookCatalogue.h"

namespace lumavers {

// The order matters: kScopeWords counts on "mal" at place 38, "mt" at 39 and "ap" at 65.
const std::array<std::string_view, 70> BookCatalogue::kItems = {
    "ge",  "ex",  "le",  "no",  "de",  "jos", "jg",  "ru",  "1s",  "2s",  "1r",  "2r",  "1ch", "2ch",
    "esd", "ne",  "est", "job", "ps",  "pr",  "ec",  "ca",  "es",  "je",  "la",  "ez",  "da",  "os",
    "joe", "am",  "ab",  "jon", "mi",  "na",  "ha",  "so",  "ag",  "za",  "mal",
    "mt",  "mc",  "lu",  "jn",  "ac",  "ro",  "1co", "2co", "ga",  "ep",  "ph",  "col", "1th", "2th",
    "1ti", "2ti", "tit", "phm", "he",  "ja",  "1pi", "2pi", "1jn", "2jn", "3jn", "jud", "ap",
    "bi",  "at",  "nt",  "eof",
};

const ScopeWord* findScopeWord(std::string_view text) {
    for (const ScopeWord& scope : kScopeWords) {
        if (scope.word == text) return &scope;
    }
    return nullptr;
}

std::string_view BookCatalogue::nextItem() {
    const std::string_view item = kItems[cursor_];
    // The cursor stops on the last place, 69, which keeps the index inside the table.
    if (cursor_ + 1 < kItems.size()) ++cursor_;
    return item;
}

bool BookCatalogue::contains(std::string_view text) {
    restart();
    for (;;) {
        const std::string_view item = nextItem();
        // Tested before the match, so looking for "eof" itself gives false.
        if (item == "eof") return false;
        if (item == text) return true;
    }
}

}  // namespace lumavers
