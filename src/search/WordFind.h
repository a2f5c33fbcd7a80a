// Where a searched word stands in a verse, and the capitals that show it: the
// substring search that selects a verse (findWord, findWordIgnoringCapitals)
// and the highlight of every place of the word (highlightWord).
//
// Positions are counted from 1, as the user would count the characters of a
// line; 0 means "not found". Case rules are the program's own: only the ASCII
// letters change, so a line and its lower-cased copy have the same length and
// a position found in one is valid in the other.
#pragma once

#include <cstddef>
#include <span>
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

// Puts into capitals, in line, the occurrence of word at firstPos and every
// later one, left to right without overlap. The occurrences are found in
// lowerLine (line folded by the rule match: lower-cased by default), so
// capitals already put in do not hide any; the capitals are shownCapital's.
// firstPos must be a position where lowerLine holds word.
void highlightWord(std::span<char> line, std::string_view lowerLine, std::string_view word, std::size_t firstPos,
                   WordMatch match = WordMatch::Default);
// The same by the default rule with no folded copy: the occurrences are found
// in line itself, capitals ignored (as findWordIgnoringCapitals finds them),
// so the capitals put in hide none. firstPos must be a position where line
// holds word, capitals ignored.
void highlightWord(std::span<char> line, std::string_view word, std::size_t firstPos);

}  // namespace lumavers
