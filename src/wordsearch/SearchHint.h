// The line under the end of a plain word search that tells of a better one:
// when some verses found hold the words only inside longer words, how many
// hold them as whole words and how to ask for those; when nothing was found
// but the accent-blind rule would find verses, how many and how to switch.
#pragma once

#include <optional>
#include <string>

#include "program/AppState.h"

namespace lumavers {

// The hint for the search that just ended in s (its query, scope, version
// and count), or nothing. The counts are those of the searches it suggests,
// made here over the same books; a signed query has no hint.
std::optional<std::string> searchHint(const AppState& s);

}  // namespace lumavers
