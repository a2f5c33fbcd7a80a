// A terminal for tests: keys come from the test, the screen is read from the
// Console, shell commands are recorded.
//
// The program runs on its own thread; the test thread gives it keys and waits
// until the program is back waiting for one, so tests read like use:
// press("a"); EXPECT_EQ(run.row(2), ...).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "console/Terminal.h"

namespace lumavers::test {

// Thrown into the program thread when the test ends while the program waits.
struct ScriptEnded {};

struct ShellCall {
    std::string script;
    std::vector<std::string> args;
};

class ScriptedTerminal : public Terminal {
public:
    void render(const Screen&, bool) override {}
    std::string nextKey(bool wait) override;
    std::string nextTypedKey() override;
    int runShell(const std::string& script, const std::vector<std::string>& args) override;
    int terminationSignal() const override;
    void repaint(const Screen&) override;
    // Drops the keys typed while the program was busy (pushTypeAhead, hold)
    // that wait at the front; keys pushed for the program's next wait are
    // typed later and stay.
    void dropWaitingKeys() override;
    void beep() override;

    // Test side. A key the program takes when it waits for one.
    void push(std::string key);
    // A key typed while the program is busy: a poll that does not wait takes
    // it, after `pollsBefore` polls that find nothing.
    void pushTypeAhead(std::string key, int pollsBefore);
    // A key held down: `count` keys typed ahead at once.
    void hold(std::string key, int count);
    // From now on a poll that does not wait finds no key, as the terminal's
    // does while its interval between looks has not passed (a fast scan);
    // nextTypedKey still looks.
    void throttlePolls() { throttled_ = true; }
    // Waits until the program waits for a key with none left, or has ended.
    // False when it did neither in time.
    bool waitUntilIdle();
    void programEnded();
    void stop();
    void setShellResult(int err) { shellResult_ = err; }
    // For tests on one thread: a wait with no key left throws ScriptEnded.
    void endWhenEmpty() { endWhenEmpty_ = true; }
    void sendSignal(int sig);
    std::vector<ShellCall> shellCalls() const;
    // How many keys were asked for without waiting.
    long polls() const;
    int repaints() const;
    int beeps() const;

private:
    struct Key {
        std::string text;
        bool typeAhead = false;
        int pollsBefore = 0;
    };
    std::string poll(bool throttled);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Key> keys_;
    std::vector<ShellCall> shellCalls_;
    bool waiting_ = false;
    bool ended_ = false;
    bool stopping_ = false;
    bool endWhenEmpty_ = false;
    bool throttled_ = false;
    int shellResult_ = 0;
    int signal_ = 0;
    long polls_ = 0;
    int repaints_ = 0;
    int beeps_ = 0;
};

}  // namespace lumavers::test
