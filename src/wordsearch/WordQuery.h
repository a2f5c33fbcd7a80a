// The split of a typed word query, for the word prompt and the one-shot search.
#pragma once

#include <string>
#include <string_view>

namespace lumavers {

struct WordQuery {
    std::string word1;  // the text before the first comma
    std::string word2;  // the text after it, further commas included; "" for one word
    std::string label;  // "(word1)" or "(word1) et (word2)", as messages and the notebook show it
};

// Splits a lower-cased query line at its first comma. Spaces are kept: they
// are part of the words and must be matched as typed.
WordQuery splitQuery(std::string_view line);

// The line that tells a search found nothing: "Recherche terminée. Votre
// recherche (amour) ne se trouve pas dans (JN)." (CP437), label as splitQuery
// makes it, scope the book or scope word searched.
std::string notFoundLine(std::string_view label, std::string_view scope);

}  // namespace lumavers
