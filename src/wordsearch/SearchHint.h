// The line under the end of a plain word search that tells of a better one:
// when some verses found hold the words only inside longer words, how many
// hold them as whole words and how to ask for those; when nothing was found
// but the accent-blind rule would find verses, how many and how to switch.
#pragma once

#include <optional>
#include <string>

#include "program/AppState.h"

namespace lumavers {

// The query of the same words whole ("sel" for sel), for a plain query, when
// every verse it finds is one the plain query finds too (its words in ASCII
// letters, or the accent-blind rule): the scan then counts them among the
// verses it finds (WordSearchState::wholeFound), at no cost of its own.
// Nothing for another query.
std::optional<Query> wholeWordsAmongFound(const Query& plain);

// The hint for the search that just ended in s (its query, scope, version
// and counts), or nothing. The counts are exact: those the scan counted, or
// those of the suggested search, made here over the same books; a signed
// query has no hint.
std::optional<std::string> searchHint(const AppState& s);

}  // namespace lumavers
