// The whole program running on a ScriptedTerminal in the working folder, with
// verbs for the keys a user presses and for what the screen shows. Every test
// runs in a fresh working folder of its own (see FolderPerTest in
// ProgramRun.cpp), so fixture files written before the run are found.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/Console.h"
#include "console/TextFile.h"
#include "support/ScriptedTerminal.h"
#include "support/TempFolder.h"

namespace lumavers::test {

class ProgramRun {
public:
    // Starts the program; it runs up to its first wait for a key.
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Each key is one key string; text is UTF-8 and becomes CP437 keys.
    void press(std::string_view key);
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
    int cursorRow() const { return console_.screen().row(); }

    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }
    ScriptedTerminal& terminal() { return terminal_; }
    TextFiles& files() { return files_; }

    // A book file: each UTF-8 verse line written in CP437 with CR LF, then "eof".
    static void writeBook(const std::string& name, const std::vector<std::string>& lines, bool withEof = true);
    // A file's bytes as UTF-8 text (CP437 decoded; CR and LF kept).
    static std::string fileText(const std::string& name);

private:
    void settle();

    ScriptedTerminal terminal_;
    Console console_{terminal_};
    TextFiles files_;
    std::thread thread_;
    std::exception_ptr failure_;
    bool ended_ = false;
    int exitCode_ = -1;
};

}  // namespace lumavers::test
