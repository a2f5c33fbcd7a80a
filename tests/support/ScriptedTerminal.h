// The one terminal double the tests, the benchmarks and the fuzz targets run
// the program on: keys come from a script, the screen is read from the
// Console, shell commands are recorded, signals are sent on cue.
//
// It serves two ways of running. On a thread of its own, the program takes
// the keys the test gives and the test waits until it is back waiting for one
// (waitUntilIdle), so tests read like use: press("a"); EXPECT_EQ(row(2), ...).
// On the caller's thread, every key is given beforehand and a wait for a key
// the script no longer has throws ScriptEnded (endWhenEmpty).
//
// Keys reach the program two ways: a wait (nextKey(true)) takes the next key
// of the script, whatever it is, and so does a look for a key already there
// (readyKey), short of an action or a key typed ahead not due yet; a poll
// (nextKey(false), nextTypedKey) takes only a key typed ahead, and finds
// nothing otherwise, as while nobody types. Every key is stamped with the
// script's clock when it is given (advance moves it): the program's now() is
// the stamp of the key it took last.
// Polls are counted from the start of the run, so a key or a signal can be
// planted at a given poll.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "console/Terminal.h"

namespace lumavers::test {

// Thrown into the program when the script has no key left for a wait
// (endWhenEmpty), or when the test ends while the program waits.
struct ScriptEnded {};

struct ShellCall {
    std::string script;
    std::vector<std::string> args;
};

class ScriptedTerminal : public Terminal {
public:
    // Counts the draws a terminal would make: before a wait, of a changed
    // screen.
    void render(const Screen& screen, bool waiting) override;
    std::string nextKey(bool wait) override;
    std::string nextTypedKey() override;
    std::string readyKey() override;
    Clock::time_point now() const override;
    int runShell(const std::string& script, const std::vector<std::string>& args) override;
    int terminationSignal() const override;
    void repaint(const Screen&) override;
    // Keeps the page shown, until the screen is rendered again.
    void showPage(const Page& page, bool anew) override;
    WindowSize windowSize() const override;
    // Drops the keys typed while the program was busy (pushTypeAhead, hold)
    // that wait at the front; keys pushed for the program's next wait are
    // typed later and stay.
    bool dropWaitingKeys() override;
    void beep() override;

    // The script. Moves the clock the keys given from now on are stamped with.
    void advance(Clock::duration by);
    // A key the program takes when it waits for one.
    void push(std::string key);
    // One key per byte (CP437 bytes), for the program's waits.
    void type(std::string_view keys);
    // The keys typed `times` times over, each made as the program takes it:
    // a run of a million keys holds no list of them.
    void repeat(std::vector<std::string> keys, long times);
    // Runs `action` on the program's thread once the program has taken every
    // key before it and waits for the next; the action may not call the
    // terminal.
    void atWait(std::function<void()> action);
    // A key typed while the program is busy: a poll takes it, after
    // `pollsBefore` polls that find nothing, once it is at the front.
    void pushTypeAhead(std::string key, int pollsBefore);
    // A key held down: `count` keys typed ahead at once.
    void hold(std::string key, int count);
    // From now on a poll that does not wait finds no key, as the terminal's
    // does while its interval between looks has not passed (a fast scan);
    // nextTypedKey still looks.
    void throttlePolls();

    // Cues by poll: poll number `poll` (the first poll is 1) finds `key`...
    void keyAtPoll(std::string key, long poll);
    // ...or brings the termination signal `sig`.
    void signalAtPoll(int sig, long poll);
    // The signal `sig` comes as soon as a screen showing `cp437Text` on one
    // of its rows is drawn.
    void signalWhenShown(int sig, std::string cp437Text);
    // Runs `look` each time the program asks whether a signal came (before
    // the answer), on the program's thread; it may not call the terminal.
    void onSignalLook(std::function<void()> look);
    // The signal `sig` comes now (from the test's thread).
    void sendSignal(int sig);

    // Waits until the program waits for a key with none left, or has ended.
    // False when it did neither in time.
    bool waitUntilIdle();
    void programEnded();
    // Ends a program that waits, or will wait, for a key: ScriptEnded.
    void stop();
    // For runs on the caller's thread: a wait with no key left throws
    // ScriptEnded.
    void endWhenEmpty();

    // The window's size from now on (80x25 at first); the program learns of
    // a change while a page is shown from the key kWindowResized.
    void setWindowSize(WindowSize size);
    // The page shown last, and whether it is shown now (no screen drawn since).
    Page page() const;
    bool pageShown() const;

    // runShell's answer: 0, or the errno of a shell that could not start.
    void setShellResult(int err);
    std::vector<ShellCall> shellCalls() const;
    // Whether the program took every key of the script.
    bool scriptDone() const;
    // How many keys were asked for without waiting.
    long polls() const;
    int repaints() const;
    int beeps() const;
    int draws() const;

private:
    // A step of the script: a group of keys typed `times` times, or an action.
    struct Step {
        std::vector<std::string> keys{};
        long times = 1;
        bool typeAhead = false;
        int pollsBefore = 0;
        std::function<void()> action{};
        std::size_t next = 0;  // the key of the group typed next
        long done = 0;         // groups typed so far
        Clock::time_point at{};
    };
    void add(Step step);
    struct PollCue {
        long poll;
        std::string key;  // empty: the signal
    };
    bool hasKeys() const;
    std::string takeKey();
    std::string poll(bool throttled);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Step> steps_;
    std::vector<PollCue> pollCues_;
    std::vector<ShellCall> shellCalls_;
    std::function<void()> signalLook_;
    std::string signalText_;
    int cuedSignal_ = 0;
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
    int draws_ = 0;
    bool drawnOnce_ = false;
    Page page_;
    bool pageShown_ = false;
    WindowSize windowSize_{kColumns, kRows};
    unsigned long drawnVersion_ = 0;
    Clock::time_point clock_{};
    Clock::time_point taken_{};
};

}  // namespace lumavers::test
