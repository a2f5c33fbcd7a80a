// Whether a verse line holds the words of a query: the test the word search
// makes of every line the line finder points at, shared by the screens and
// the one-shot search.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "textstore/WordMatch.h"

namespace lumavers {

// Where the words of a query stand in a verse text (1-based), and where that
// text begins in the line searched (behind its chapter.verse).
struct WordsFound {
    std::size_t word1Pos = 0;
    std::size_t word2Pos = 0;
    std::size_t textStart = 0;
};

// Whether the verse text of line (behind its chapter.verse) holds word1 and,
// when the query has one, word2, both folded by the rule match. The positions
// are those of the verse text. By the default rule the words are found in the
// text itself, capitals ignored, and lowerText is left as it was (the
// highlight needs no folded copy either); accent-blind, lowerText becomes the
// verse text folded, where the positions were found.
std::optional<WordsFound> findQuery(std::string_view line, std::string_view word1, std::string_view word2,
                                    WordMatch match, std::string& lowerText);

}  // namespace lumavers
