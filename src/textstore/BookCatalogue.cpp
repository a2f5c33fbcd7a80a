#include "textstore/BookCatalogue.h"

#include "text/Cp437.h"

namespace lumavers {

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

std::optional<BookRange> findScope(std::string_view title) {
    if (const ScopeWord* scope = findScopeWord(title)) return BookRange{scope->firstBook, scope->lastBook, scope->word};
    for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
        if (BookCatalogue::kItems[book] == title) return BookRange{book, book, BookCatalogue::kItems[book]};
    }
    return std::nullopt;
}

std::string_view scopeNotFoundMessage() {
    return "  Désolé! votre requette n'existe pas. Vérifiez que vous n'avez pas d'erreur."_cp437;
}

std::string_view BookCatalogue::nextItem() {
    const std::string_view item = kItems[cursor_];
    if (cursor_ + 1 < kItems.size()) ++cursor_;
    return item;
}

bool BookCatalogue::contains(std::string_view text) {
    restart();
    for (;;) {
        const std::string_view item = nextItem();
        if (item == "eof") return false;
        if (item == text) return true;
    }
}

}  // namespace lumavers
