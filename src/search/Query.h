// A word search as the engine runs it: the terms a verse must all hold and
// the rule by which they meet the text. Built once, at the word prompt or
// from the command line, and handed whole to the line finder, the verse
// match and the highlight.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textstore/WordMatch.h"

namespace lumavers {

// One thing a verse must hold.
struct QueryTerm {
    enum class Kind {
        Substring,  // the bytes anywhere in the verse text, spaces included
    };
    Kind kind = Kind::Substring;
    std::string typed;  // as typed, only A to Z lowered
    std::string text;   // typed folded by the query's rule: what is compared; never empty
};

struct Query {
    std::vector<QueryTerm> terms;  // at least one; a verse must hold every one
    WordMatch match = WordMatch::Default;
    // The query as messages and the notebook show it: "(amour)", "(amour) et (paix)".
    std::string label;

    // Folds every term again by another rule: the rule may change while the
    // program runs.
    void setMatch(WordMatch rule);
};

// The split of a typed word query: the text before the first comma, the
// text after it (further commas included), and the label.
struct WordQuery {
    std::string word1;  // the text before the first comma
    std::string word2;  // the text after it, further commas included; "" for one word
    std::string label;  // "(word1)" or "(word1) et (word2)", as messages and the notebook show it
};

// Splits a lower-cased query line at its first comma. Spaces are kept: they
// are part of the words and must be matched as typed.
WordQuery splitQuery(std::string_view line);

// The query of a lower-cased typed line (splitQuery), its terms folded by
// match; nothing when the text before its first comma is empty, since an
// empty word would be found at every place of every line.
std::optional<Query> parseQuery(std::string_view line, WordMatch match);

// A query of the given words (lower-cased, none empty), all to be held, with
// the label splitQuery would give them.
Query queryOfWords(std::string_view word1, std::string_view word2 = {}, WordMatch match = WordMatch::Default);

// The line that tells a search found nothing: "Recherche terminée. Votre
// recherche (amour) ne se trouve pas dans (JN)." (CP437), label as splitQuery
// makes it, scope the book or scope word searched.
std::string notFoundLine(std::string_view label, std::string_view scope);

}  // namespace lumavers
