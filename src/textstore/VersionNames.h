// The names of the two versions, as the screens and the notebook show them.
//
// Built in, the books "s-" are "Quervalin Mirotte" and the books "d-"
// "Halverance". A version file beside the books, "s-version.txt" or
// "d-version.txt" in the folder of the version's books (lumavers-import
// writes one), names the version instead: its first line, in CP437 or UTF-8,
// ended by CR LF or LF. A file that is missing, cannot be read, is a link the
// folder's guard refuses or holds no name leaves the built-in name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textstore/BookFiles.h"
#include "textstore/Version.h"

namespace lumavers {

// The longest name shown: every fixed layout that names a version holds it
// (the widest, a reference header of the second version, is 79 characters).
inline constexpr std::size_t kVersionNameWidth = 23;

// The name of the version id: its version file's in folder, else the
// built-in one. Never fails.
std::string readVersionName(VersionId id, const BookFolder& folder = {});

// A name as shown (CP437): control characters become spaces, spaces at both
// ends go; a name longer than width is cut after its last word that fits
// and ends with "...".
std::string shownVersionName(std::string_view name, std::size_t width = kVersionNameWidth);

}  // namespace lumavers
