// When a terminal backend draws the Screen: while output flows, at most once
// per interval; before the program waits, always, if anything changed. The
// clock is given to each call, so tests can drive it.
#pragma once

#include <chrono>

namespace lumavers {

class FrameThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameThrottle(Clock::duration interval) : interval_(interval) {}

    // Whether the screen at this version differs from the one drawn last.
    bool changed(unsigned long version) const { return !drawnOnce_ || version != drawnVersion_; }

    // Whether to draw now: the screen changed (or `force`, a redraw is owed),
    // and the program is about to wait or an interval has passed since the
    // last draw.
    bool due(unsigned long version, bool waiting, Clock::time_point now, bool force = false) const {
        if (!force && !changed(version)) return false;
        return waiting || !drawnOnce_ || now - lastDraw_ >= interval_;
    }

    // Records a draw of this version.
    void drawn(unsigned long version, Clock::time_point now) {
        drawnOnce_ = true;
        drawnVersion_ = version;
        lastDraw_ = now;
    }

private:
    Clock::duration interval_;
    bool drawnOnce_ = false;
    unsigned long drawnVersion_ = 0;
    Clock::time_point lastDraw_{};
};

}  // namespace lumavers
