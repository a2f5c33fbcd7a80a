// The fixed, ordered list of the 66 book abbreviations, then the scope words
// "bi", "at", "nt" and the end marker "eof", with one shared read position.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumavers {

// A word for a scope of several books and the books it covers: the
// catalogue's books from firstBook to lastBook (both included, places in
// kItems).
struct ScopeWord {
    std::string_view word;
    std::size_t firstBook, lastBook;
};
inline constexpr std::array<ScopeWord, 3> kScopeWords = {{
    {"bi", 0, 65},   // the whole Bible, "ge" to "ap"
    {"at", 0, 38},   // the Old Testament, "ge" to "mal"
    {"nt", 39, 65},  // the New Testament, "mt" to "ap"
}};
// The scope word that text is, or null.
const ScopeWord* findScopeWord(std::string_view text);
inline bool isScopeWord(std::string_view text) { return findScopeWord(text) != nullptr; }

// A scope of the word search: the catalogue's books from first to last (both
// included, places in kItems), and the title it was chosen by, as messages
// name it: the book's abbreviation, or the scope word.
struct BookRange {
    std::size_t first = 0, last = 0;
    std::string_view title;  // static text: an item of kItems or a scope word

    std::size_t size() const { return last - first + 1; }
    bool operator==(const BookRange&) const = default;
};

// The usual French abbreviations of the books (TOB, Bible de Jérusalem,
// Segond 21, NBS), UTF-8 as they are printed, with their catalogue items:
// Gn, Lv, Nb, Dt, ..., Rm, 1Co, ..., 1Tm, Tt, Hé, Jc, 1P, Jd, Ap.
struct UsualAbbreviation {
    std::string_view printed;
    std::string_view item;
};
extern const std::array<UsualAbbreviation, 74> kUsualAbbreviations;

// The place in the catalogue of the book that text (CP437, lower-cased)
// abbreviates: a catalogue item, or a usual abbreviation in any case, with or
// without its accent, with or without a blank after a book's number ("1co",
// "1 co", "1Co", "né", "ne"). The catalogue's own abbreviations keep their
// books where a spelling is both. Nothing for any other text.
std::optional<std::size_t> bookOfAbbreviation(std::string_view text);

// The scope a lower-cased title names: a scope word's books ("bi", "at",
// "nt"), or one book (bookOfAbbreviation: "jn", "rm", "1 co"); nothing for
// anything else, the end marker included.
std::optional<BookRange> findScope(std::string_view title);

// The line that tells a title names no scope (CP437, two leading blanks).
std::string_view scopeNotFoundMessage();

class BookCatalogue {
public:
    static constexpr std::size_t kBooks = 66;
    static const std::array<std::string_view, 70> kItems;

    // The cursor goes to the first item, "ge".
    void restart() { cursor_ = 0; }
    // The item under the cursor; the cursor moves on. After the end marker it
    // keeps returning the end marker.
    std::string_view nextItem();
    // Walks from the first item: true when an item equals text before "eof".
    bool contains(std::string_view text);

private:
    std::size_t cursor_ = 0;
};

}  // namespace lumavers
