// A terminal for the benchmarks: the screen goes nowhere and keys come from a
// short script, so a run times the program's own work and nothing else.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "console/Terminal.h"

namespace lumavers::bench {

class NullTerminal : public Terminal {
public:
    void render(const Screen&, bool) override {}

    // A poll finds no key: nothing is typed while the program works. A wait
    // takes the next key of the script; a wait with none left is a broken
    // benchmark, and hanging would hide it.
    std::string nextKey(bool wait) override {
        if (!wait) return {};
        if (keys_.empty()) {
            std::fputs("lumavers-bench: the program waits for a key the script does not have\n", stderr);
            std::abort();
        }
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
    }

    int runShell(const std::string&, const std::vector<std::string>&) override { return 0; }

    // One key per character, then Enter.
    void typeLine(const std::string& text) {
        for (char c : text) keys_.emplace_back(1, c);
        keys_.emplace_back("\r");
    }
    void press(std::string key) { keys_.push_back(std::move(key)); }
    bool scriptDone() const { return keys_.empty(); }

private:
    std::deque<std::string> keys_;
};

}  // namespace lumavers::bench
