// What the fuzz targets share: a check that stops the run with a message the
// finding can be read by.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace lumavers::fuzz {

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace lumavers::fuzz
