// Where a searched word stands in a verse: the substring search that selects
// a verse (findWord, findWordIgnoringCapitals).
//
// Positions are counted from 1, as the user would count the characters of a
// line; 0 means "not found". Case rules are the program's own: only the ASCII
// letters change, so a line and its lower-cased copy have the same length and
// a position found in one is valid in the other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textstore/WordMatch.h"

namespace lumavers {

// Position of the first occurrence of word in text at or after position from,
// or 0. Bytes are compared exactly; an empty word is never found.
std::size_t findWord(std::string_view text, std::string_view word, std::size_t from);

// findWord in text as lowerInto would make it, without making it: the same
// answer as findWord(lower-cased text, word, from).
std::size_t findWordIgnoringCapitals(std::string_view text, std::string_view word, std::size_t from);

// Whether word stands in text at the 0-based place at, compared exactly or,
// ignoringCapitals, with text as lowerInto would make it.
bool wordStandsAt(std::string_view text, std::size_t at, std::string_view word, bool ignoringCapitals);

}  // namespace lumavers
