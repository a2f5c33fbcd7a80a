// The French names of the books, as a reader writes them in a reference:
// "jean 3.16", "Genèse 1.1", "1 jean 1.1", "1jean 1.1", "1 jn 1.1".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumavers {

struct BookNameAtStart {
    std::string_view abbreviation;  // the book's catalogue item
    std::size_t length;             // of the name as it stands at the start of the line
};

// The book whose name begins refQuery (CP437, already lower-cased), followed
// by a space: a book's name as the scope and help screens spell it ("Jean",
// "1 Corinthiens", "Corinthiens" for 1co, "1 Chronique" and "1 Chroniques",
// "Cantique" and "Cantique des cantiques", "Psaume" for one psalm), in any case and with or without its
// accents, a leading number with or without its space ("1 jean", "1jean");
// or an abbreviation of a numbered book with a space after its number
// ("1 jn"), or a usual abbreviation (kUsualAbbreviations: "rm", "1 co",
// "1co", "hé"). The longest such name wins. Nothing when no name begins the line.
std::optional<BookNameAtStart> bookNameAtStart(std::string_view refQuery);

// The name a chapter of the book (place in the catalogue) is titled with, in
// CP437: "Jean", "1 Corinthiens", "Psaume", "Cantique des cantiques".
std::string bookTitle(std::size_t book);

}  // namespace lumavers
