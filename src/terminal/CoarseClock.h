// The time that paces what a terminal backend does while the program works,
// its draws and its looks at the keyboard: the monotonic clock (the timeline
// of steady_clock) as the kernel last ticked it, a few milliseconds behind
// at most. A read costs a few nanoseconds where the precise clock takes
// tens, and the scan asks the terminal at every verse it finds.
#pragma once

#include <time.h>

#include <chrono>

namespace lumavers {

inline std::chrono::steady_clock::time_point coarseNow() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(t.tv_sec) +
                                                                         std::chrono::nanoseconds(t.tv_nsec)));
}

}  // namespace lumavers
