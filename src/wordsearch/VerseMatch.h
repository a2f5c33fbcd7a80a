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

// Where the words of a query stand in a verse text (1-based).
struct WordsFound {
    std::size_t word1Pos = 0;
    std::size_t word2Pos = 0;
};

// Whether the verse text of line (behind its chapter.verse) holds word1 and,
// when the query has one, word2, both folded by the rule match. lowerText is
// then the verse text folded, where the positions found lie.
std::optional<WordsFound> findQuery(std::string_view line, std::string_view word1, std::string_view word2,
                                    WordMatch match, std::string& lowerText);

}  // namespace lumavers
