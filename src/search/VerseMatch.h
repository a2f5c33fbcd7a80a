// Whether a verse line holds a query, and the capitals that show it: the test
// the scan makes of every line the line finder points at, and the highlight
// of a found verse.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/Query.h"

namespace lumavers {

// Where the terms of a query stand in a verse text (1-based, one for each
// term, in the query's order), and where that text begins in the line
// searched (behind its chapter.verse).
struct VerseFound {
    std::vector<std::size_t> positions;
    std::size_t textStart = 0;
};

// Whether the verse text of line (behind its chapter.verse) holds every term
// of query; found then says where. By the default rule the terms are found in
// the text itself, capitals ignored, and lowerText is left as it was (the
// highlight needs no folded copy either); by another rule, lowerText becomes
// the verse text folded, where the positions were found. found and lowerText
// keep their storage from one line to the next.
bool matchVerse(std::string_view line, const Query& query, VerseFound& found, std::string& lowerText);

// Puts into capitals, in the verse text `text` of a line matchVerse found,
// every place of every term from its first on, left to right without
// overlap; lowerText is what matchVerse left in it.
void highlightVerse(std::span<char> text, const Query& query, const VerseFound& found, std::string_view lowerText);

// The places highlightVerse would put into capitals in line, when it holds
// the query, as offsets in line (begin, end excluded), in order; none when it
// does not hold it. For a view that shows them otherwise than in capitals.
std::vector<std::pair<std::size_t, std::size_t>> foundPlaces(std::string_view line, const Query& query);

}  // namespace lumavers
