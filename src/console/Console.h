// The program's only way to the screen, the keyboard and the text editor: the
// Screen model plus a Terminal that shows it and gives keys.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "console/Keys.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace lumavers {

// The kinds of line prompts; each kind keeps its own history of the lines
// typed at it, recalled with Up and Down: this run's, and with a history file
// (keepHistoryIn), the runs' before.
enum class LineHistory { None, References, Titles, Words };

class HistoryFile;

class Console {
public:
    explicit Console(Terminal& terminal) : terminal_(terminal) {}

    // From now on the histories start from the file's lines, and each line
    // typed at a prompt with a history is added to it; file must outlive
    // the console.
    void keepHistoryIn(const HistoryFile& file);

    void clearScreen() { screen_.clear(); }
    void setColour(int fg, int bg, int border) { screen_.setColour(fg, bg, border); }
    void printText(std::string_view text) { screen_.printText(text); flowing(); }
    void printLine(std::string_view text) { screen_.printLine(text); flowing(); }
    void printNumber(long number) { screen_.printNumber(number); flowing(); }

    // Every way of taking a key below goes through one reading of the
    // terminal that follows the marks of a bracketed paste: a pasted text is
    // no key on the single-key screens and during a scan (it is dropped
    // whole, also when its start and its end are read by different calls),
    // and only the line editor types it. Ctrl-L draws the screen again.

    // "" when no key waits, else the next key string. Never blocks.
    std::string pollKey();
    // pollKey without the terminal's throttle: for the moment right before
    // output that the user will answer, so a key typed earlier is not taken
    // as the answer.
    std::string pollKeyNow();
    // Blocks until a key comes and returns it (never ""). What the screens use
    // where they would poll again and again. A key that has come already is
    // taken before the screen is drawn.
    std::string waitKey();
    // The views of the whole window: waitKeyOn shows page in place of the
    // screen and blocks until a key comes, as waitKey does; kWindowResized
    // when the window changed size, the page then to be laid out again for
    // windowSize(). Ctrl-L draws the page again. leavePage draws the screen
    // again, as the page found it.
    std::string waitKeyOn(const Page& page);
    WindowSize windowSize() const { return terminal_.windowSize(); }
    void leavePage() { terminal_.render(screen_, true); }
    // Whether the key taken last came on its own: no key came in the moment
    // before it. A key typed inside a word or a reference, or repeated by a
    // held key, did not.
    bool keyCameAlone() const { return keyCameAlone_; }
    // Writes the prompt, reads one edited line until Enter and returns it. With
    // keepCursorOnLine off the cursor then goes to the next row.
    //
    // Editing: characters go in at the cursor; Backspace, Delete, Left, Right,
    // Home and End as usual; Ctrl-A and Ctrl-E go to the start and the end,
    // Ctrl-U erases up to the cursor, Ctrl-K from it, Ctrl-W the word before
    // it; Esc erases the line. Up and Down walk the history of `history`,
    // Down past the newest line gives an empty one. A pasted text comes in as
    // typed, its line breaks as blanks. Every key that has come already is
    // applied before the line is drawn again, so a paste of any length is
    // taken in at once. A key past kMaxLine characters is refused with the
    // bell, rung once for keys refused together (a paste, a burst).
    std::string readLine(std::string_view prompt, bool keepCursorOnLine = false,
                         LineHistory history = LineHistory::None);
    // Drops the keys typed ahead and not read yet, and the rest of a paste
    // under way as it comes: a held key must not run on into the next prompt.
    // The spaces that come in the moment after (a held or tapped space bar
    // going on), the first within kMoment of the drop and each within
    // kMoment of the one before, are dropped too while they would start the
    // next line; a space typed later starts it as usual.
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
    // Keys closer together than this came in a row.
    static constexpr std::chrono::milliseconds kMoment{600};

private:
    enum class Paste { None, Dropping, Typing };
    // How a key is looked for: the terminal's throttled poll, a look past the
    // throttle, only a key already there, or a wait (a key already there
    // first, else the screen drawn and a blocking read).
    enum class Look { Poll, Now, Ready, Wait, WaitOnPage };

    void flowing() { terminal_.render(screen_, false); }
    // The one reading of the terminal: the next key as `look` says, "" when
    // none (never for Look::Wait), past the paste marks, the pasted keys
    // (unless `typePaste` and the paste began here; then paste_ is Typing)
    // and Ctrl-L. Raises ProgramExit for a termination signal.
    std::string takeKey(Look look, bool typePaste);
    // Whether a key read from the terminal goes to the caller.
    bool forCaller(const std::string& key, bool typePaste);
    void checkTermination() const;
    void showEditedLine(int& startRow, int startColumn, unsigned long& scrolls, const std::string& line,
                        std::size_t shownLength, std::size_t cursor);

    Terminal& terminal_;
    Screen screen_;
    const Page* page_ = nullptr;  // shown during waitKeyOn
    Paste paste_ = Paste::None;
    bool keyCameAlone_ = true;
    std::optional<Terminal::Clock::time_point> lastKeyAt_;
    // While set: when the keys were dropped, or the last space dropped since.
    std::optional<Terminal::Clock::time_point> spill_;
    std::array<std::vector<std::string>, 3> histories_;
    const HistoryFile* historyFile_ = nullptr;
};

}  // namespace lumavers
