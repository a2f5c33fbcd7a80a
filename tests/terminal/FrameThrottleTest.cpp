/*
 * Drives a FrameThrottle with times made up by the test, so no result depends on the speed of the
 * machine. Each step asks due() whether a frame should be drawn and reports it with drawn() when
 * the answer is yes; later answers are measured from the version and time reported there.
 */
#include <gtest/gtest.h>

#include "terminal/FrameThrottle.h"

namespace lumavers {
namespace {

using namespace std::chrono_literals;
using Clock = FrameThrottle::Clock;

TEST(FrameThrottleTest, FlowingOutputIsDrawnAtMostOncePerIntervalAndAlwaysBeforeAWait) {
    FrameThrottle throttle(16ms);
    struct Step {
        std::chrono::milliseconds at;
        unsigned long version;
        bool waiting;
        bool force;
        bool drawn;
        const char* why;
    };
    // The steps share one throttle, so their order matters. The interval runs from the last frame
    // drawn: 42 ms is too soon after the frame at 41 ms, 58 ms is not.
    const Step steps[] = {
        {0ms, 1, false, false, true, "the first output"},
        {5ms, 2, false, false, false, "too soon"},
        {15ms, 3, false, false, false, "still too soon"},
        {16ms, 4, false, false, true, "one interval later"},
        {17ms, 5, true, false, true, "a wait shows what is pending at once"},
        {18ms, 5, true, false, false, "nothing changed since"},
        {40ms, 5, false, false, false, "nothing changed, however late"},
        {41ms, 5, true, true, true, "a redraw owed after a resize"},
        {42ms, 6, false, true, false, "a redraw owed still waits for its interval while output flows"},
        {58ms, 7, false, false, true, "a change after a quiet spell"},
    };
    for (const Step& s : steps) {
        const Clock::time_point now(s.at);
        const bool due = throttle.due(s.version, s.waiting, now, s.force);
        EXPECT_EQ(due, s.drawn) << s.why;
        if (due) throttle.drawn(s.version, now);
    }
}

TEST(FrameThrottleTest, TenThousandLinesInASecondMakeSixtyFrames) {
    FrameThrottle throttle(std::chrono::microseconds(1000000 / 60));
    int frames = 0;
    for (unsigned long line = 1; line <= 10000; ++line) {
        const Clock::time_point now(std::chrono::microseconds(line * 100));
        if (throttle.due(line, false, now)) {
            throttle.drawn(line, now);
            ++frames;
        }
    }
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

}  // namespace
}  // namespace lumavers
