#include "support/ScriptedTerminal.h"

#include <chrono>

namespace lumavers::test {

std::string ScriptedTerminal::nextKey(bool wait) {
    if (!wait) return poll(throttled_);
    std::unique_lock lock(mutex_);
    while (keys_.empty() && signal_ == 0) {
        if (endWhenEmpty_) throw ScriptEnded{};
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !keys_.empty() || stopping_ || signal_ != 0; });
        if (stopping_) throw ScriptEnded{};
    }
    waiting_ = false;
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front().text);
    keys_.pop_front();
    return key;
}

std::string ScriptedTerminal::nextTypedKey() { return poll(false); }

std::string ScriptedTerminal::poll(bool throttled) {
    std::lock_guard lock(mutex_);
    ++polls_;
    if (throttled || keys_.empty() || !keys_.front().typeAhead) return "";
    if (keys_.front().pollsBefore > 0) {
        --keys_.front().pollsBefore;
        return "";
    }
    std::string key = std::move(keys_.front().text);
    keys_.pop_front();
    return key;
}

int ScriptedTerminal::runShell(const std::string& script, const std::vector<std::string>& args) {
    std::lock_guard lock(mutex_);
    shellCalls_.push_back({script, args});
    return shellResult_;
}

int ScriptedTerminal::terminationSignal() const {
    std::lock_guard lock(mutex_);
    return signal_;
}

void ScriptedTerminal::push(std::string key) {
    std::lock_guard lock(mutex_);
    keys_.push_back({std::move(key)});
    changed_.notify_all();
}

void ScriptedTerminal::pushTypeAhead(std::string key, int pollsBefore) {
    std::lock_guard lock(mutex_);
    keys_.push_back({std::move(key), true, pollsBefore});
    changed_.notify_all();
}

void ScriptedTerminal::hold(std::string key, int count) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < count; ++i) keys_.push_back({key, true, 0});
    changed_.notify_all();
}

void ScriptedTerminal::repaint(const Screen&) {
    std::lock_guard lock(mutex_);
    ++repaints_;
}

void ScriptedTerminal::dropWaitingKeys() {
    std::lock_guard lock(mutex_);
    while (!keys_.empty() && keys_.front().typeAhead && keys_.front().pollsBefore == 0) keys_.pop_front();
}

void ScriptedTerminal::beep() {
    std::lock_guard lock(mutex_);
    ++beeps_;
}

int ScriptedTerminal::repaints() const {
    std::lock_guard lock(mutex_);
    return repaints_;
}

int ScriptedTerminal::beeps() const {
    std::lock_guard lock(mutex_);
    return beeps_;
}

bool ScriptedTerminal::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return ended_ || (waiting_ && keys_.empty()); });
}

void ScriptedTerminal::programEnded() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void ScriptedTerminal::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

void ScriptedTerminal::sendSignal(int sig) {
    std::lock_guard lock(mutex_);
    signal_ = sig;
    changed_.notify_all();
}

std::vector<ShellCall> ScriptedTerminal::shellCalls() const {
    std::lock_guard lock(mutex_);
    return shellCalls_;
}

long ScriptedTerminal::polls() const {
    std::lock_guard lock(mutex_);
    return polls_;
}

}  // namespace lumavers::test
