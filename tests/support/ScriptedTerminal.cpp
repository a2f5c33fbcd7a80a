/*
 * Plays the keyboard and the window from a queue of steps that the test fills and the program
 * empties from the front. Only the front step counts: a wait takes or runs it whatever its kind,
 * while a poll takes it only if it was typed ahead and its empty polls are used up. One condition
 * variable serves both directions: it tells the waiting program of steps, signals and the stop,
 * and tells waitUntilIdle that the program is waiting or has ended. Signals come from cues or from
 * sendSignal, and reading one does not clear it.
 */
#include "support/ScriptedTerminal.h"

#include <chrono>
#include <utility>

namespace lumavers::test {

// True for an action as well as for keys. An action must wake a waiting program too, and
// waitUntilIdle must not report idle before it has run. The caller holds the lock.
bool ScriptedTerminal::hasKeys() const { return !steps_.empty(); }

// The next key of the script; called with the lock held.
std::string ScriptedTerminal::takeKey() {
    // The front step must not be an action, whose key group is empty. A group {a, b} with times 2
    // gives a, b, a, b: next runs through the group, done counts the groups, and the step leaves
    // the queue when done reaches 2. The key and the stamp are copied first, because pop_front
    // destroys the step.
    Step& step = steps_.front();
    std::string key = step.keys[step.next];
    taken_ = step.at;
    if (++step.next == step.keys.size()) {
        step.next = 0;
        if (++step.done == step.times) steps_.pop_front();
    }
    return key;
}

void ScriptedTerminal::render(const Screen& screen, bool waiting) {
    std::lock_guard lock(mutex_);
    if (pageShown_) {
        // The screen comes back whole over the page.
        pageShown_ = false;
        // Makes the next waiting render count as a draw even if the screen's version is the one
        // drawn before the page.
        drawnOnce_ = false;
    }
    if (waiting && (!drawnOnce_ || screen.version() != drawnVersion_)) {
        drawnOnce_ = true;
        drawnVersion_ = screen.version();
        ++draws_;
    }
    if (signalText_.empty() || signal_ != 0) return;
    for (int r = 1; r <= kRows; ++r) {
        if (screen.rowText(r).find(signalText_) != std::string::npos) {
            signal_ = cuedSignal_;
            return;
        }
    }
}

std::string ScriptedTerminal::nextKey(bool wait) {
    if (!wait) return poll(throttled_);
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!steps_.empty() && steps_.front().action) {
            // The action is moved out and its step removed before the lock is released, so it runs
            // once and steps added meanwhile do not disturb it. waiting_ is false while it runs,
            // so the test does not take the program for idle.
            std::function<void()> action = std::move(steps_.front().action);
            steps_.pop_front();
            lock.unlock();
            action();
            lock.lock();
        }
        if (hasKeys() || signal_ != 0) break;
        // Tested before the wait, because on the caller's thread nobody would be left to wake it.
        if (endWhenEmpty_) throw ScriptEnded{};
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return hasKeys() || stopping_ || signal_ != 0; });
        waiting_ = false;
        if (stopping_) throw ScriptEnded{};
    }
    // An empty key means that a signal ended the wait; keys still in the script go first.
    if (!hasKeys()) return "";
    return takeKey();
}

std::string ScriptedTerminal::nextTypedKey() { return poll(false); }

// Counts no poll and lowers no pollsBefore, so looking this way does not shift keys or signals
// planted at a poll.
std::string ScriptedTerminal::readyKey() {
    std::lock_guard lock(mutex_);
    if (steps_.empty() || steps_.front().action || (steps_.front().typeAhead && steps_.front().pollsBefore > 0)) {
        return "";
    }
    return takeKey();
}

Terminal::Clock::time_point ScriptedTerminal::now() const {
    std::lock_guard lock(mutex_);
    return taken_;
}

void ScriptedTerminal::advance(Clock::duration by) {
    std::lock_guard lock(mutex_);
    clock_ += by;
}

// Adds a step to the script; called with the lock held.
void ScriptedTerminal::add(Step step) {
    step.at = clock_;
    steps_.push_back(std::move(step));
    changed_.notify_all();
}

std::string ScriptedTerminal::poll(bool throttled) {
    std::lock_guard lock(mutex_);
    ++polls_;
    // Cues are looked up before the script and before the throttle, so they arrive on a throttled
    // poll too. The loop is left right after the erase, which invalidates the iterator.
    for (auto cue = pollCues_.begin(); cue != pollCues_.end(); ++cue) {
        if (cue->poll != polls_) continue;
        std::string key = std::move(cue->key);
        pollCues_.erase(cue);
        if (!key.empty()) return key;
        signal_ = cuedSignal_;
        break;
    }
    if (throttled || steps_.empty() || !steps_.front().typeAhead) return "";
    // With pollsBefore 2, two polls find nothing and the third takes the key. Polls made while
    // another step is at the front do not lower the count.
    if (steps_.front().pollsBefore > 0) {
        --steps_.front().pollsBefore;
        return "";
    }
    return takeKey();
}

int ScriptedTerminal::runShell(const std::string& script, const std::vector<std::string>& args) {
    std::lock_guard lock(mutex_);
    shellCalls_.push_back({script, args});
    return shellResult_;
}

int ScriptedTerminal::terminationSignal() const {
    std::function<void()> look;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock but run without it, so the test's code does not hold up the other
        // thread. The signal is read afterwards, so one sent meanwhile is already in the answer.
        look = signalLook_;
    }
    if (look) look();
    std::lock_guard lock(mutex_);
    return signal_;
}

void ScriptedTerminal::push(std::string key) { repeat({std::move(key)}, 1); }

void ScriptedTerminal::type(std::string_view keys) {
    std::lock_guard lock(mutex_);
    for (char c : keys) add({.keys = {std::string(1, c)}});
}

void ScriptedTerminal::repeat(std::vector<std::string> keys, long times) {
    // takeKey needs both: an empty group has no key to index, and with times 0 the count goes to 1
    // and never equals it, so the step would stay for good.
    if (keys.empty() || times <= 0) return;
    std::lock_guard lock(mutex_);
    add({.keys = std::move(keys), .times = times});
}

void ScriptedTerminal::atWait(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    add({.action = std::move(action)});
}

void ScriptedTerminal::pushTypeAhead(std::string key, int pollsBefore) {
    std::lock_guard lock(mutex_);
    add({.keys = {std::move(key)}, .typeAhead = true, .pollsBefore = pollsBefore});
}

void ScriptedTerminal::hold(std::string key, int count) {
    std::lock_guard lock(mutex_);
    // Each key is its own step with no polls before it: a count of 3 feeds three polls in a row,
    // and the fourth finds nothing more from it.
    for (int i = 0; i < count; ++i) add({.keys = {key}, .typeAhead = true});
}

void ScriptedTerminal::throttlePolls() {
    std::lock_guard lock(mutex_);
    throttled_ = true;
}

void ScriptedTerminal::keyAtPoll(std::string key, long poll) {
    // An empty key is how a cue marks a signal, so it cannot be planted as a key.
    if (key.empty()) return;
    std::lock_guard lock(mutex_);
    pollCues_.push_back({poll, std::move(key)});
}

void ScriptedTerminal::signalAtPoll(int sig, long poll) {
    std::lock_guard lock(mutex_);
    cuedSignal_ = sig;
    pollCues_.push_back({poll, ""});
}

void ScriptedTerminal::signalWhenShown(int sig, std::string cp437Text) {
    std::lock_guard lock(mutex_);
    cuedSignal_ = sig;
    signalText_ = std::move(cp437Text);
}

void ScriptedTerminal::onSignalLook(std::function<void()> look) {
    std::lock_guard lock(mutex_);
    signalLook_ = std::move(look);
}

void ScriptedTerminal::sendSignal(int sig) {
    std::lock_guard lock(mutex_);
    signal_ = sig;
    // The program may be asleep in nextKey and must be woken. Cued signals need no notice, as they
    // arise inside the program's own calls to render or poll.
    changed_.notify_all();
}

void ScriptedTerminal::repaint(const Screen&) {
    std::lock_guard lock(mutex_);
    ++repaints_;
}

void ScriptedTerminal::showPage(const Page& page, bool anew) {
    std::lock_guard lock(mutex_);
    page_ = page;
    pageShown_ = true;
    if (anew) ++repaints_;
}

WindowSize ScriptedTerminal::windowSize() const {
    std::lock_guard lock(mutex_);
    return windowSize_;
}

void ScriptedTerminal::setWindowSize(WindowSize size) {
    std::lock_guard lock(mutex_);
    windowSize_ = size;
}

Page ScriptedTerminal::page() const {
    std::lock_guard lock(mutex_);
    return page_;
}

bool ScriptedTerminal::pageShown() const {
    std::lock_guard lock(mutex_);
    return pageShown_;
}

// Stops at the first step that is not typed ahead or still has polls to go, and leaves everything
// behind it in place.
bool ScriptedTerminal::dropWaitingKeys() {
    std::lock_guard lock(mutex_);
    while (!steps_.empty() && steps_.front().typeAhead && steps_.front().pollsBefore == 0) steps_.pop_front();
    return false;
}

void ScriptedTerminal::beep() {
    std::lock_guard lock(mutex_);
    ++beeps_;
}

bool ScriptedTerminal::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // waiting_ alone is not enough: after a push it stays true until the program's thread wakes,
    // and the test would go on before its key was taken.
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return ended_ || (waiting_ && !hasKeys()); });
}

void ScriptedTerminal::programEnded() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void ScriptedTerminal::stop() {
    std::lock_guard lock(mutex_);
    // Acts only in a wait that finds the script empty, so a busy program still takes the keys that
    // are left.
    stopping_ = true;
    changed_.notify_all();
}

void ScriptedTerminal::endWhenEmpty() {
    std::lock_guard lock(mutex_);
    endWhenEmpty_ = true;
}

void ScriptedTerminal::setShellResult(int err) {
    std::lock_guard lock(mutex_);
    shellResult_ = err;
}

std::vector<ShellCall> ScriptedTerminal::shellCalls() const {
    std::lock_guard lock(mutex_);
    return shellCalls_;
}

bool ScriptedTerminal::scriptDone() const {
    std::lock_guard lock(mutex_);
    // Actions not yet run count as well; cues planted by poll number do not.
    return steps_.empty();
}

long ScriptedTerminal::polls() const {
    std::lock_guard lock(mutex_);
    return polls_;
}

int ScriptedTerminal::repaints() const {
    std::lock_guard lock(mutex_);
    return repaints_;
}

int ScriptedTerminal::draws() const {
    std::lock_guard lock(mutex_);
    return draws_;
}

int ScriptedTerminal::beeps() const {
    std::lock_guard lock(mutex_);
    return beeps_;
}

}  // namespace lumavers::test
