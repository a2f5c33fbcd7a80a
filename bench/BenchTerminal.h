// The terminal lumavers-bench runs the program on: the keys of a script
// given beforehand, the screen thrown away, nobody typing while the program
// works. It paces its draws and its looks at the keyboard as the real
// terminal does, by the coarse clock, so that a run costs what the
// program costs on a terminal, not what the tests' scripted terminal (its
// locks, its cues and counters) costs.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/Terminal.h"
#include "terminal/CoarseClock.h"
#include "terminal/FrameThrottle.h"

namespace lumavers::bench {

// Thrown into the program when it waits for a key the script does not have.
struct ScriptEnded {};

class BenchTerminal : public Terminal {
public:
    // A key the program takes when it waits for one.
    void push(std::string key) { keys_.push_back(std::move(key)); }
    // One key per byte (CP437 bytes).
    void type(std::string_view keys) {
        for (const char c : keys) keys_.emplace_back(1, c);
    }
    // Whether the program took every key of the script.
    bool scriptDone() const { return keys_.empty(); }

    void render(const Screen& screen, bool waiting) override {
        const auto now = coarseNow();
        if (throttle_.due(screen.version(), waiting, now)) throttle_.drawn(screen.version(), now);
    }
    std::string nextKey(bool wait) override {
        if (!wait) {
            // A look at a keyboard nobody types on, at most one per interval.
            const auto now = coarseNow();
            if (now - lastPoll_ >= kPollInterval) lastPoll_ = now;
            return {};
        }
        if (keys_.empty()) throw ScriptEnded{};
        return readyKey();
    }
    std::string nextTypedKey() override {
        lastPoll_ = {};
        return nextKey(false);
    }
    std::string readyKey() override {
        if (keys_.empty()) return {};
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
    }
    int runShell(const std::string&, const std::vector<std::string>&) override { return 0; }
    void showPage(const Page&, bool) override {}
    WindowSize windowSize() const override { return windowSize_; }
    void setWindowSize(WindowSize size) { windowSize_ = size; }

private:
    // The real terminal's intervals: a frame, and the pause between looks.
    static constexpr auto kPollInterval = std::chrono::milliseconds(2);
    FrameThrottle throttle_{std::chrono::milliseconds(16)};
    Clock::time_point lastPoll_{};
    std::deque<std::string> keys_;
    WindowSize windowSize_{kColumns, kRows};
};

}  // namespace lumavers::bench
