/*
 * Turns what a user calls a book or a scope into places in one ordered list. A place in kItems is
 * the book's number everywhere, in the scope words' bounds as in BookRange. findScope tries the
 * scope words, then bookOfAbbreviation, which goes from exact item to folded key to printed
 * abbreviations. The walk with nextItem and contains has its own cursor in each object, which the
 * free functions never touch.
 */
#include "textstore/BookCatalogue.h"

#include <string>
#include <utility>
#include <vector>

#include "text/Cp437.h"
#include "textstore/WordMatch.h"

namespace lumavers {

// The order is fixed by other constants: kScopeWords counts on "mal" at 38 and "mt" at 39, and
// kBooks on the books filling places 0 to 65. "eof" must stay last, for contains stops only there
// or at a match.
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

// Each item must be spelt as in kItems, or its lookup finds nothing. Several rows may name one
// book ("Qo" and "Ec"); where two keys are equal, the earlier row wins.
const std::array<UsualAbbreviation, 74> kUsualAbbreviations = {{
    {"Gn", "ge"},   {"Ex", "ex"},   {"Lv", "le"},   {"Nb", "no"},   {"Dt", "de"},   {"Jos", "jos"}, {"Jg", "jg"},
    {"Rt", "ru"},   {"1S", "1s"},   {"2S", "2s"},   {"1R", "1r"},   {"2R", "2r"},   {"1Ch", "1ch"}, {"2Ch", "2ch"},
    {"Esd", "esd"}, {"Né", "ne"},   {"Est", "est"}, {"Jb", "job"},  {"Ps", "ps"},   {"Pr", "pr"},   {"Qo", "ec"},
    {"Ec", "ec"},   {"Ct", "ca"},   {"Is", "es"},   {"Es", "es"},   {"Jr", "je"},   {"Lm", "la"},   {"Ez", "ez"},
    {"Dn", "da"},   {"Os", "os"},   {"Jl", "joe"},  {"Am", "am"},   {"Ab", "ab"},   {"Jon", "jon"}, {"Mi", "mi"},
    {"Na", "na"},   {"Ha", "ha"},   {"So", "so"},   {"Ag", "ag"},   {"Za", "za"},   {"Ml", "mal"},  {"Mt", "mt"},
    {"Mc", "mc"},   {"Lc", "lu"},   {"Jn", "jn"},   {"Ac", "ac"},   {"Rm", "ro"},   {"1Co", "1co"}, {"2Co", "2co"},
    {"Ga", "ga"},   {"Ep", "ep"},   {"Ph", "ph"},   {"Col", "col"}, {"1Th", "1th"}, {"2Th", "2th"}, {"1Tm", "1ti"},
    {"2Tm", "2ti"}, {"Tt", "tit"},  {"Phm", "phm"}, {"Hé", "he"},   {"Jc", "ja"},   {"1P", "1pi"},  {"2P", "2pi"},
    {"1Jn", "1jn"}, {"2Jn", "2jn"}, {"3Jn", "3jn"}, {"Jd", "jud"},  {"Jude", "jud"}, {"Ap", "ap"},
    // Accents as printed in some editions.
    {"Ép", "ep"},   {"Éz", "ez"},   {"És", "es"},   {"Ésd", "esd"}, {"Néh", "ne"},
}};

namespace {

// text folded as abbreviations are compared: accent-blind, the blank after a
// book's number dropped.
std::string abbreviationKey(std::string_view text) {
    std::string key = folded(text, WordMatch::AccentBlind);
    // "1 co" becomes "1co"; the size test leaves a bare "1 " alone.
    if (key.size() > 2 && key[0] >= '1' && key[0] <= '3' && key[1] == ' ') key.erase(1, 1);
    return key;
}

}  // namespace

std::optional<std::size_t> bookOfAbbreviation(std::string_view text) {
    // Looks at the 66 books only, so "bi", "at", "nt" and "eof" never pass for a book.
    const auto itemPlace = [](std::string_view item) -> std::optional<std::size_t> {
        for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
            if (BookCatalogue::kItems[book] == item) return book;
        }
        return std::nullopt;
    };
    if (const std::optional<std::size_t> book = itemPlace(text)) return book;
    const std::string key = abbreviationKey(text);
    if (const std::optional<std::size_t> book = itemPlace(key)) return book;
    // Built at the first call that gets this far, then kept. The printed forms are UTF-8 and must
    // become CP437 before folding, to compare with key. "rm" is no item, but matches "Rm" here and
    // gives "ro", place 44.
    static const std::vector<std::pair<std::string, std::string_view>> usual = [] {
        std::vector<std::pair<std::string, std::string_view>> keys;
        for (const UsualAbbreviation& a : kUsualAbbreviations) keys.emplace_back(abbreviationKey(utf8ToCp437(a.printed)), a.item);
        return keys;
    }();
    for (const auto& [usualKey, item] : usual) {
        if (usualKey == key) return itemPlace(item);
    }
    return std::nullopt;
}

// The title comes from static text, never from the argument, so the range may outlive it: "rm"
// gives 44 to 44, titled "ro".
std::optional<BookRange> findScope(std::string_view title) {
    if (const ScopeWord* scope = findScopeWord(title)) return BookRange{scope->firstBook, scope->lastBook, scope->word};
    if (const std::optional<std::size_t> book = bookOfAbbreviation(title)) {
        return BookRange{*book, *book, BookCatalogue::kItems[*book]};
    }
    return std::nullopt;
}

std::string_view scopeNotFoundMessage() {
    return "  Désolé! votre requette n'existe pas. Vérifiez que vous n'avez pas d'erreur."_cp437;
}

std::string_view BookCatalogue::nextItem() {
    const std::string_view item = kItems[cursor_];
    // The cursor stops on the last place, 69, and never leaves the array.
    if (cursor_ + 1 < kItems.size()) ++cursor_;
    return item;
}

// Moves the object's cursor: past the item found, or onto "eof" after a miss. The end test comes
// first, so "eof" itself is not contained, while the scope words are.
bool BookCatalogue::contains(std::string_view text) {
    restart();
    for (;;) {
        const std::string_view item = nextItem();
        if (item == "eof") return false;
        if (item == text) return true;
    }
}

}  // namespace lumavers
