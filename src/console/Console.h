// The program's only way to the screen, the keyboard and the text editor: the
// Screen model plus a Terminal that shows it and gives keys.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "console/Screen.h"
#include "console/Terminal.h"

namespace lumavers {

// Key strings of the keys the screens test.
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kEsc = "\x1b";
inline constexpr std::string_view kBackspace = "\b";
inline constexpr char kExtended = '\0';
// Scan codes of the extended keys the line editor knows.
inline constexpr char kScanHome = 71, kScanLeft = 75, kScanRight = 77, kScanEnd = 79, kScanDelete = 83;

class Console {
public:
    explicit Console(Terminal& terminal) : terminal_(terminal) {}

    void clearScreen() { screen_.clear(); }
    void setColour(int fg, int bg, int border) { screen_.setColour(fg, bg, border); }
    void printText(std::string_view text) { screen_.printText(text); flowing(); }
    void printLine(std::string_view text) { screen_.printLine(text); flowing(); }
    void printNumber(long number) { screen_.printNumber(number); flowing(); }

    // "" when no key waits, else the next key string. Never blocks.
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
    std::string readLine(std::string_view prompt, bool keepCursorOnLine = false);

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
    void flowing() { terminal_.render(screen_, false); }
    void checkTermination() const;
    void showEditedLine(int& startRow, int startColumn, unsigned long& scrolls, const std::string& line,
                        std::size_t shownLength, std::size_t cursor);

    Terminal& terminal_;
    Screen screen_;
};

// The shell text that opens $1 in the user's editor: $VISUAL, else $EDITOR,
// else the first of sensible-editor, editor, nano, vi found on the PATH.
std::string editorScript();

}  // namespace lumavers
