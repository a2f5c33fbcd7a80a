// The real terminal, through ncursesw.
//
// The 80x25 screen is drawn centred in the terminal, the rest filled with the
// border colour; CP437 bytes show as their Unicode glyphs (ASCII stand-ins
// when no UTF-8 locale can be had). Colours 0-15 on 0-7 (16-31 blink); the
// default colour means the terminal's own, so a program that never sets a
// colour leaves the terminal's colours alone. A terminal smaller than 80x25
// shows a French notice instead, drops the keys typed meanwhile, and gets the
// screen back when it is made large enough. A page (showPage) takes the whole
// window instead, in the terminal's own colours.
//
// Once open, the signals are those of terminal/TerminalSignals.h: SIGINT,
// SIGTERM, SIGHUP and the other ending signals only set a flag
// (terminationSignal()), a crash signal restores the terminal before the
// program dies; closing puts back the terminal modes found at start. Flow
// control is off while the program has the terminal: Ctrl-S and Ctrl-Q are
// keys, not a freeze of the screen. Only one CursesTerminal may be open at a
// time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/Terminal.h"

namespace lumavers {

class CursesTerminal : public Terminal {
public:
    // Takes over the terminal on standard input and output. Returns null and
    // sets `failure` (one French line, UTF-8) when the terminal cannot be used:
    // an unknown TERM, or one without cursor addressing.
    static std::unique_ptr<CursesTerminal> open(std::string& failure);

    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Draws at most about every 16 ms unless `waiting`; a drawing put off is
    // made on the next call or before the next wait for a key.
    void render(const Screen& screen, bool waiting) override;
    // Without `wait`, looks at the keyboard at most every 2 ms and returns ""
    // in between, so it can be called after every line of a long scan. With
    // `wait`, shows the cursor and blocks without using the processor; it
    // returns "" only when a signal came.
    std::string nextKey(bool wait) override;
    std::string nextTypedKey() override;
    std::string readyKey() override;
    // Gives the terminal to /bin/sh -c script sh args... and takes it back
    // when the shell ends, redrawing the screen. Returns 0, or the errno of a
    // shell that could not be started.
    int runShell(const std::string& script, const std::vector<std::string>& args) override;
    // Draws the page in the terminal's own colours (bold and reverse video
    // for its inks), over the whole window; the resize that comes while it
    // is shown is the key kWindowResized.
    void showPage(const Page& page, bool anew) override;
    WindowSize windowSize() const override;
    int terminationSignal() const override;
    void repaint(const Screen& screen) override;
    // Drops what the terminal has sent and the program has not read yet.
    bool dropWaitingKeys() override;
    void beep() override;

    // Gives the terminal back as it was found. With `leaveLastScreen` the text
    // of the last screen drawn is then written to the terminal, so the last
    // words stay in view as on a text-mode display. Calling it again does
    // nothing.
    void close(bool leaveLastScreen = false);

private:
    struct State;
    explicit CursesTerminal(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace lumavers
