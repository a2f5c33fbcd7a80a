// The program's only way to the screen, the keyboard and the text editor: the
// Screen model plus a Terminal that shows it and gives keys.
#pragma once

#include <array>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "console/Keys.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace lumavers {

// The kinds of line prompts; each kind keeps its own history of the lines
// typed at it in this run, recalled with Up and Down.
enum class LineHistory { None, References, Titles, Words };

class Console {
public:
    explicit Console(Terminal& terminal) : terminal_(terminal) {}

    void clearScreen() { screen_.clear(); }
    void setColour(int fg, int bg, int border) { screen_.setColour(fg, bg, border); }
    void printText(std::string_view text) { screen_.printText(text); flowing(); }
    void printLine(std::string_view text) { screen_.printLine(text); flowing(); }
    void printNumber(long number) { screen_.printNumber(number); flowing(); }

    // "" when no key waits, else the next key string. Never blocks. A pasted
    // text is no key: it is dropped whole. Ctrl-L draws the screen again.
    std::string pollKey();
    // pollKey without the terminal's throttle: for the moment right before
    // output that the user will answer, so a key typed earlier is not taken
    // as the answer.
    std::string pollKeyNow();
    // Blocks until a key comes and returns it (never ""). What the screens use
    // where they would poll again and again.
    std::string waitKey();
    // Writes the prompt, reads one edited line until Enter and returns it. With
    // keepCursorOnLine off the cursor then goes to the next row.
    //
    // Editing: characters go in at the cursor; Backspace, Delete, Left, Right,
    // Home and End as usual; Ctrl-A and Ctrl-E go to the start and the end,
    // Ctrl-U erases up to the cursor, Ctrl-K from it, Ctrl-W the word before
    // it; Esc erases the line. Up and Down walk the history of `history`,
    // Down past the newest line gives an empty one. A pasted text comes in as
    // typed, its line breaks as blanks. A key past kMaxLine characters is
    // refused with the bell.
    std::string readLine(std::string_view prompt, bool keepCursorOnLine = false,
                         LineHistory history = LineHistory::None);
    // Drops the keys typed ahead and not read yet (a held key must not run on
    // into the next prompt).
    void dropWaitingKeys();

    // Runs a command line through the shell and waits. "edit NAME" opens NAME in
    // the user's text editor. Raises error 7 (no memory) or 5 (any other
    // reason) when the shell cannot be started.
    void runCommand(std::string_view commandLine,
                    std::source_location where = std::source_location::current());

    const Screen& screen() const { return screen_; }
    Screen& screen() { return screen_; }

    // Longest line readLine accepts.
    static constexpr std::size_t kMaxLine = 255;

private:
    enum class Paste { None, Dropping, Typing };

    void flowing() { terminal_.render(screen_, false); }
    // The terminal's next key, after Ctrl-L has been dealt with.
    std::string nextKey(bool wait);
    // nextKey(true) with the screen drawn first and termination signals raised.
    std::string nextKeyWaited();
    // Whether a key read by pollKey or waitKey goes to the screen: paste marks
    // and what comes between them do not.
    bool forScreen(const std::string& key);
    void checkTermination() const;
    void showEditedLine(int& startRow, int startColumn, unsigned long& scrolls, const std::string& line,
                        std::size_t shownLength, std::size_t cursor);

    Terminal& terminal_;
    Screen screen_;
    Paste paste_ = Paste::None;
    std::array<std::vector<std::string>, 3> histories_;
};

}  // namespace lumavers
