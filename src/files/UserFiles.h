// The user's own folders for Lumavers (XDG base directories) and the whole
// write of a small file there: the history, the settings, the forms tables.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace lumavers {

// $VARIABLE/lumavers when VARIABLE holds an absolute path, else
// $HOME/fallback/lumavers ("XDG_CACHE_HOME", ".cache" gives ~/.cache/lumavers);
// empty when neither tells where.
std::string userFolder(const char* variable, std::string_view fallback);

// path becomes text, whole or not at all: a file beside it (mode: who may
// read it), written, flushed and renamed over it; the folders on the way
// made. A crash leaves the old file or the new one, never a torn one. False
// when it cannot.
bool writeWhole(const std::string& path, std::string_view text, mode_t mode);

}  // namespace lumavers
