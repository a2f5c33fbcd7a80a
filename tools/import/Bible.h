// A Bible as every source of lumavers-import gives it: the verses of the 66
// books in the book catalogue's order, their text in UTF-8, and what the
// source held beyond them. writeVersion (ImportCommand.h) turns it into book
// files.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textstore/BookCatalogue.h"

namespace lumavers::import {

struct Verse {
    int chapter = 0;
    int verse = 0;
    std::string text;  // UTF-8, folded (PlainText)
};

struct Bible {
    std::string title;  // the source's own name for itself, UTF-8; may be empty
    std::array<std::vector<Verse>, BookCatalogue::kBooks> books;
    std::vector<std::string> extra;  // books beyond the 66 that hold text, by the source's names
    // XML: where bytes come after the end of the document ("ligne 840",
    // "2sam.xml, ligne 840" in a folder), left aside; the document before is whole.
    std::vector<std::string> afterEnd;
    std::size_t empty = 0;           // verses the source numbers but leaves empty
    std::size_t linked = 0;          // verses that share the text of the one before, written once
    // Verses numbered so that they cannot be written under their number ("ps
    // 1.0", "ge ?.1" before any chapter), whose text went to a verse beside:
    // how many, and the first few.
    std::size_t misnumbered = 0;
    std::vector<std::string> misnumberedFirst;
    static constexpr std::size_t kNamed = 5;

    std::size_t verseCount() const {
        std::size_t n = 0;
        for (const auto& b : books) n += b.size();
        return n;
    }
};

// The OSIS names of the 66 books (Gen … Rev), and the USFM codes (GEN … REV).
extern const std::array<std::string_view, BookCatalogue::kBooks> kOsisBooks;
extern const std::array<std::string_view, BookCatalogue::kBooks> kUsfmBooks;

// The book (0-based, catalogue order) of an OSIS name or a USFM code, in any
// case; none for the books beyond the 66 and for unknown names. "Ez" is
// Ezekiel, as French OSIS files name it.
std::optional<std::size_t> bookOfOsisName(std::string_view name);
std::optional<std::size_t> bookOfUsfmCode(std::string_view code);

}  // namespace lumavers::import
