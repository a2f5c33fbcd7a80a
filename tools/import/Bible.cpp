/*
 * Turns a book's name in a source into its index in the 66-book catalogue. Both lookups scan a
 * name table through one shared search that ignores ASCII case, and the position of the match is
 * the result. The tables must therefore stay in the same order as each other and as Bible::books.
 */
#include "import/Bible.h"

#include "text/CaseRules.h"

namespace lumavers::import {

// The XML folder merge also indexes this table by book number, to name a book that two files give.
const std::array<std::string_view, BookCatalogue::kBooks> kOsisBooks = {
    "Gen",   "Exod",  "Lev",    "Num",    "Deut", "Josh", "Judg", "Ruth",  "1Sam",  "2Sam", "1Kgs",
    "2Kgs",  "1Chr",  "2Chr",   "Ezra",   "Neh",  "Esth", "Job",  "Ps",    "Prov",  "Eccl", "Song",
    "Isa",   "Jer",   "Lam",    "Ezek",   "Dan",  "Hos",  "Joel", "Amos",  "Obad",  "Jonah", "Mic",
    "Nah",   "Hab",   "Zeph",   "Hag",    "Zech", "Mal",  "Matt", "Mark",  "Luke",  "John", "Acts",
    "Rom",   "1Cor",  "2Cor",   "Gal",    "Eph",  "Phil", "Col",  "1Thess", "2Thess", "1Tim", "2Tim",
    "Titus", "Phlm",  "Heb",    "Jas",    "1Pet", "2Pet", "1John", "2John", "3John", "Jude", "Rev",
};

// Same positions as kOsisBooks: "EZK" and "Ezek" are both at 25.
const std::array<std::string_view, BookCatalogue::kBooks> kUsfmBooks = {
    "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI", "2KI", "1CH", "2CH",
    "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG", "ISA", "JER", "LAM", "EZK", "DAN", "HOS",
    "JOL", "AMO", "OBA", "JON", "MIC", "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK",
    "JHN", "ACT", "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI", "TIT",
    "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV",
};

namespace {

// Called for every verse of an OSIS file: compared in place, nothing lowered
// into new strings.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Whole names only, so "Ez" matches neither "Ezra" nor "Ezek"; equal sizes also keep b[i] in
    // range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (toLowerAscii(a[i]) != toLowerAscii(b[i])) return false;
    }
    return true;
}

std::optional<std::size_t> find(const std::array<std::string_view, BookCatalogue::kBooks>& names,
                                std::string_view name) {
    for (std::size_t b = 0; b < names.size(); ++b) {
        if (sameIgnoringCase(names[b], name)) return b;
    }
    // An empty name ends here too, since no table entry is empty.
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> bookOfOsisName(std::string_view name) {
    // French OSIS files (the Ostervald 1877 and the Martin 2012 of gratis-bible)
    // name Ezekiel "Ez", as French editions abbreviate it; Ezra is "Ezra" there.
    if (sameIgnoringCase(name, "Ez")) return 25;
    return find(kOsisBooks, name);
}
// Has no alias like "Ez": only the three-character codes of the table match.
std::optional<std::size_t> bookOfUsfmCode(std::string_view code) { return find(kUsfmBooks, code); }

}  // namespace lumavers::import
