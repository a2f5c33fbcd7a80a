// The seam between the Console and a real (or scripted) terminal.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "console/Page.h"
#include "console/Screen.h"

namespace lumavers {

class Terminal {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Terminal() = default;

    // Shows the screen. With `waiting` the program is about to wait for input and
    // the screen must be up to date; otherwise output is flowing and the backend
    // may put the drawing off (at most about 1/60 s).
    virtual void render(const Screen& screen, bool waiting) = 0;

    // Shows page over the whole window in place of the screen, until render
    // draws the screen again (whole, whatever the page left). While a page
    // is shown, a change of the window's size comes as the key
    // kWindowResized. With anew every cell is drawn again, whatever the
    // terminal shows now (Ctrl-L).
    virtual void showPage(const Page& page, bool anew) = 0;
    // The window's size, which a page is laid out for: at least 80 columns on
    // 24 rows whenever anything is shown (a smaller window shows a notice
    // and gives no key until it is made larger).
    virtual WindowSize windowSize() const { return {kColumns, kRows}; }

    // The next key as a key string: one CP437 character, or NUL + PC scan code
    // for an extended key. With `wait` false it returns "" at once when no key
    // is there; with `wait` true it blocks, but may still return "" (a signal or
    // a resize came first).
    virtual std::string nextKey(bool wait) = 0;

    // A key typed so far, looked for at once, even where nextKey(false) would
    // put the look off to spare the keyboard: "" when none waits. A lone Esc
    // typed counts, though a terminal backend reads it only once its escape
    // delay has passed (it may be the start of a sequence).
    virtual std::string nextTypedKey() { return nextKey(false); }

    // A key that has come already and can be had without waiting and without
    // the throttle: "" when none has, or when only part of a sequence has
    // come (the wait of nextKey(true) deals with the escape delay). What the
    // line editor uses to apply every key of a burst before it draws again;
    // a terminal that cannot tell gives "", and every key is waited for.
    virtual std::string readyKey() { return {}; }

    // When the key just read came: keys close together were typed in a row
    // (a word, a held key), one far from the one before was pressed on its
    // own.
    virtual Clock::time_point now() const { return Clock::now(); }

    // Runs /bin/sh -c script with args as $1...; hands the terminal over and takes
    // it back. Returns 0, or the errno of a shell that could not be started.
    virtual int runShell(const std::string& script, const std::vector<std::string>& args) = 0;

    // Draws the whole screen again from the model, whatever the terminal shows
    // now (Ctrl-L).
    virtual void repaint(const Screen& screen) { render(screen, true); }

    // Drops the keys already typed and not read yet. Returns whether a paste
    // was coming in: the rest of it still comes, up to its end mark, as the
    // keys of that paste (its start mark already gone).
    virtual bool dropWaitingKeys() { return false; }

    // Rings the terminal's bell: a key was refused.
    virtual void beep() {}

    // The number of a termination signal received, or 0.
    virtual int terminationSignal() const { return 0; }
};

}  // namespace lumavers
