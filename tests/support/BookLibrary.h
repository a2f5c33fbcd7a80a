// A small library of fixture books, a file for every book of a version, and
// the way from the colour question into a word search of it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/ProgramRun.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::test {

// The first verse of each fixture book: "ouverture" finds exactly one verse
// in every book.
inline std::string openingVerse(std::string_view book) { return "1.1    Ouverture du livre " + std::string(book) + "."; }

// Writes the 66 books of the version: each holds its opening verse and
// "1.2    Paix sur la terre.", unless `books` gives its lines; a book mapped to
// no lines at all is left out of the folder.
inline void writeLibrary(const std::map<std::string, std::vector<std::string>>& books = {},
                         const std::string& prefix = "s-") {
    for (std::size_t i = 0; i < BookCatalogue::kBooks; ++i) {
        const std::string book(BookCatalogue::kItems[i]);
        const auto given = books.find(book);
        if (given == books.end()) {
            ProgramRun::writeBook(prefix + book + ".txt", {openingVerse(book), "1.2    Paix sur la terre."});
        } else if (!given->second.empty()) {
            ProgramRun::writeBook(prefix + book + ".txt", given->second);
        }
    }
}

// The books of the catalogue from position first to last (counted from 1).
inline std::vector<std::string> catalogueBooks(std::size_t first, std::size_t last) {
    return {BookCatalogue::kItems.begin() + static_cast<long>(first - 1),
            BookCatalogue::kItems.begin() + static_cast<long>(last)};
}

// From the colour question to the first found verse of a search: colour
// o/n, the first version, the word mode, the title, the query.
inline void startSearch(ProgramRun& run, const std::string& title, const std::string& query, char colour = 'n') {
    run.toModeScreen(colour);
    run.press("m");
    run.typeLine(title);
    run.typeLine(query);
}

}  // namespace lumavers::test
