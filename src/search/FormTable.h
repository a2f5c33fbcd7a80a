// The forms of a word (~aimer finds aime, aimait, aimèrent, aimé...): the
// words of a version's books that share a stem with it, by the French
// dictionary of hunspell (Debian's hunspell-fr, read with libhunspell).
//
// A form table holds each distinct word of a version's books with its stems.
// It is made once per set of books and kept as a file: beside the books,
// <prefix>formes.txt, written by lumavers-import (and so by the build for the
// built-in Bibles); else in the user's cache folder, $XDG_CACHE_HOME/lumavers/
// (~/.cache/lumavers/), written at the first search of forms in those books.
// A table is the books' only while they keep the names and sizes (and, in
// the cache, the times) it was made from; any other is passed over. The
// dictionary is opened only to make a table, or to stem a typed word that
// is no word of the books.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/Query.h"
#include "textstore/Version.h"

namespace lumavers {

// libhunspell with the French dictionary.
class Stemmer {
public:
    // The dictionary: LUMAVERS_DICTIONARY (a path without .aff and .dic)
    // when set, else the French one of /usr/share/hunspell. Nothing when it
    // cannot be opened.
    static std::unique_ptr<Stemmer> open();
    virtual ~Stemmer() = default;
    // The stems of a word (CP437, small letters), as the dictionary writes
    // them (UTF-8); a word it does not know is tried again with œ for oe
    // (the books write "coeur") and with a capital first (a name). Empty
    // when it still does not know it.
    virtual std::vector<std::string> stems(std::string_view word) = 0;
};

class FormTable {
public:
    // The table of version's books: the one kept beside them or in the
    // cache while it is still theirs, else made from the books with the
    // dictionary and kept in the cache (as far as it can be written).
    // Nothing when no table is kept and the dictionary cannot be opened.
    static std::optional<FormTable> forVersion(const Version& version);
    // Made from version's books, each word's stems by stemmer.
    static FormTable make(const Version& version, Stemmer& stemmer);
    // Writes the table beside version's books, as <prefix>formes.txt; false
    // when it cannot.
    bool writeBeside(const Version& version) const;

    // The stems of a word of the books (CP437, folded case-blind), or null
    // when it is none of them; empty stems for a word the dictionary does
    // not know.
    const std::vector<std::string>* stemsOf(std::string_view word) const;
    // The words of the books that have one of stems.
    std::vector<std::string> wordsWithAStemIn(const std::vector<std::string>& stems) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string word;  // CP437, folded case-blind
        std::vector<std::string> stems;
    };
    std::vector<Entry> entries_;  // sorted by word
    friend struct FormTableFile;
};

// What filling the forms of a query gave.
struct FormsFilled {
    std::string refusal;             // why the search cannot be made (CP437); empty when it can
    std::vector<std::string> notes;  // lines to show under the count (CP437): words the dictionary does not know
};

// Gives each ~ term of query its forms in version's books (FormTable), folded
// by the query's rule. A query without ~ is left as it is.
FormsFilled fillForms(Query& query, const Version& version);

}  // namespace lumavers
