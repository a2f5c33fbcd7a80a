// The program running on a ScriptedTerminal in the working folder, with verbs
// for the keys a user presses and for what the screen shows. Every test runs
// in a fresh working folder of its own (see FolderPerTest in ProgramRun.cpp),
// so fixture files written before the run are found.
//
// Two ways to run it:
// - ProgramRun run; the whole program from its start-up, on a thread of its
//   own: each press returns once the program waits for a key again.
// - ProgramRun run(ProgramRun::Entries{}); the screen entries one after the
//   other on the test's own thread, from the one runFrom names, every key
//   given beforehand: a wait for a key no longer given ends the run, so keys
//   typed ahead reach the scan's poll exactly when told, and an entry that
//   never waits (a save, the error screen's line) is called directly on
//   program(). Colours are off, the version is the one named (the first by
//   default) and no save is under way. runWhole runs the whole program so,
//   from its start-up.
#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/Console.h"
#include "files/TextFile.h"
#include "program/Entry.h"
#include "program/Program.h"
#include "support/ScriptedTerminal.h"
#include "support/TempFolder.h"
#include "textstore/WordMatch.h"

namespace lumavers::test {

class ProgramRun {
public:
    // Starts the program; it runs up to its first wait for a key. bookSearch:
    // the folders where books are looked for after the working folder (none:
    // the program sees no books but the working folder's).
    explicit ProgramRun(std::vector<std::string> bookSearch = {});
    // The same, with match the rule of its word searches (--sans-accents
    // gives AccentBlind).
    explicit ProgramRun(WordMatch match, std::vector<std::string> bookSearch = {}, StartOptions start = {});
    // The whole program, started as the command line asks (--couleur, a reference).
    explicit ProgramRun(StartOptions start) : ProgramRun(WordMatch::Default, {}, std::move(start)) {}
    // The screen entries on the test's thread; the version of the books
    // "s-" or "d-".
    struct Entries {
        std::string_view versionPrefix = "s-";
    };
    explicit ProgramRun(Entries entries);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Each key is one key string; text is UTF-8 and becomes CP437 keys.
    // Running the entries, the keys wait for runFrom. A key pressed comes a
    // while after the one before; the keys of a text typed, or of the bytes
    // sent, come all at once.
    void press(std::string_view key);
    // A key pressed `after` the one before.
    void pressAfter(std::chrono::milliseconds after, std::string_view key);
    void type(std::string_view utf8Text);
    void typeLine(std::string_view utf8Text) { type(utf8Text); press("\r"); }
    void esc() { press("\x1b"); }
    // A key typed while the program is busy (taken by the scan's poll).
    void typeAhead(std::string_view key, int pollsBefore = 0);
    // What a terminal sends, decoded by the backend's KeyDecoder (UTF-8, with
    // the escape delay passed at the end): escape sequences, pastes, stand-ins.
    void sendBytes(std::string_view bytes);
    // A key held down while the program is busy: `count` keys at once.
    void hold(std::string_view key, int count);
    // Goes from the colour question to the mode screen: colour o/n, version s/d.
    void toModeScreen(char colour = 'n', char version = 's');
    // Goes on to the word prompt of a search of `scope` (version s).
    void toWordPrompt(std::string_view scope = "jn", char colour = 'n');

    // Running the entries: runs them from `entry` on and returns the one that
    // waits for a key no longer given, or the first entry outside the word
    // search.
    Entry runFrom(Entry entry);
    // Running the entries: the whole program from its start-up; its exit
    // code, or -1 when it waits for a key no longer given.
    int runWhole();

    // Row r (1-25) as UTF-8, trailing spaces removed; exactRow keeps all 80.
    std::string row(int r) const;
    std::string exactRow(int r) const;
    // Whether a row reads exactly this text (trailing spaces aside).
    bool shows(const std::string& line) const;
    // The rows that are not empty, top to bottom, as UTF-8 text.
    std::vector<std::string> shownLines() const;
    // Every row, joined with line ends; for failure messages.
    std::string screenText() const;
    const Screen& screen() const { return console_.screen(); }

    // The page of the whole-window views: whether one is shown now, its row r
    // (from 1) as UTF-8 without trailing spaces, the ink of a cell, and the
    // rows that are not empty.
    bool pageShown() const { return terminal_.pageShown(); }
    std::string pageRow(int r) const;
    Ink pageInk(int r, int column) const { return terminal_.page().cell(r, column).ink; }
    std::vector<std::string> pageLines() const;
    // The window made this size, as the terminal tells the program.
    void resize(WindowSize size);
    int cursorRow() const { return console_.screen().row(); }

    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }
    ScriptedTerminal& terminal() { return terminal_; }
    Console& console() { return console_; }
    TextFiles& files() { return files_; }
    // The record the entries run on (the whole program keeps its own).
    Program& program() { return program_; }

    // A book file: each UTF-8 verse line written in CP437 with CR LF, then "eof".
    static void writeBook(const std::string& name, const std::vector<std::string>& lines, bool withEof = true);
    // A file's bytes as UTF-8 text (CP437 decoded; CR and LF kept).
    static std::string fileText(const std::string& name);

private:
    void settle();

    ScriptedTerminal terminal_;
    Console console_{terminal_};
    TextFiles files_;
    Program program_{console_, files_};
    std::thread thread_;
    std::exception_ptr failure_;
    bool ended_ = false;
    int exitCode_ = -1;
};

}  // namespace lumavers::test
