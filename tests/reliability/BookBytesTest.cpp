// Book text is shown byte for byte, whatever the bytes: control codes stay
// CP437 characters on the screen (the terminal backend draws them as glyphs).
// The UTF-8 notebook gets the glyphs the screen shows, so no control byte
// reaches it, in lines of at most 79 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notebook/NotebookText.h"
#include "notebook/NotebookWriter.h"
#include "support/BookLibrary.h"
#include "support/ProgramRun.h"
#include "text/Cp437.h"

namespace lumavers::test {
namespace {

std::string header() { return cp437ToUtf8(notebookHeader(true, Version{VersionId::First, "Quervalin Mirotte", {}}, "")); }

std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> notebookLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", from);
        lines.push_back(bytes.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    return lines;
}

TEST(BookBytesTest, ControlBytesInAVerseAreShownAndSavedAsGlyphs) {
    struct Case {
        const char* name;
        std::string verse;                       // bytes after "3.16 "
        std::vector<std::string> notebookVerse;  // the saved verse, line by line, UTF-8
    };
    const std::string a70(70, 'a'), b20(20, 'b');
    const Case cases[] = {
        {"an escape sequence and a bell", "\x1b[2J\x07" "fin", {"-JN 3.16 ←[2J•fin"}},
        {"NUL, backspace, tab, shift-out, shift-in, DEL", std::string("a\0b\x08\x09\x0e\x0f\x7f", 8),
         {"-JN 3.16 a b◘○♫☼⌂"}},
        {"bytes a terminal may take for controls", "\x9b\x31m\x90\xff", {"-JN 3.16 ¢1mÉ\u00a0"}},
        {"a CR alone", "un\rdeux", {"-JN 3.16 un♪deux"}},
        {"a CR at the end of the verse", "fin\r", {"-JN 3.16 fin♪"}},
        // The CR falls on the 79th column: it is no line end, so the wrap goes
        // on counting it as a character.
        {"a CR alone where a long line is wrapped", a70.substr(0, 69) + "\r" + b20,
         {"-JN 3.16 ", a70.substr(0, 69) + "♪" + b20.substr(0, 9), b20.substr(9)}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TempFolder::write("s-jn.txt", "3.16 " + c.verse + "\r\neof\r\n");
        ProgramRun run;
        run.toModeScreen();
        run.press("r");
        run.typeLine("jn 3.16");
        const std::string shown = "-JN 3.16 " + c.verse;
        std::string rows;
        for (int r = 1; r <= kRows; ++r) rows += run.screen().rowText(r);
        EXPECT_NE(rows.find(shown), std::string::npos) << c.name << ": the screen holds the bytes\n" << run.screenText();

        run.press("e");
        std::string expected = header();
        for (const std::string& line : c.notebookVerse) expected += line + "\r\n";
        expected += "\r\n\r\n";
        const std::string notebook = TempFolder::read(kNotebookFile);
        EXPECT_EQ(notebook, expected) << c.name;
        for (const std::string& line : notebookLines(notebook)) EXPECT_LE(characters(line), 79u) << c.name;
        for (char b : notebook) {
            const auto byte = static_cast<unsigned char>(b);
            EXPECT_TRUE(byte >= 0x20 || b == '\r' || b == '\n') << c.name << ": control byte " << int{byte};
        }
    }
}

// A book written in a Linux editor: UTF-8 with LF line ends. Its lines are
// read in CP437, so the reference search, the word search (a typed ' finds the
// curly apostrophe) and the notebook work as with any book.
TEST(BookBytesTest, AUtf8BookIsLookedUpAndSearched) {
    TempFolder folder;
    TempFolder::write("s-jn.txt",
                      "3.16    Car Dieu a tant aimé le monde qu’il a donné son Fils.\n"
                      "3.17    Dieu, en effet, n’a pas envoyé son Fils pour juger le cœur.\n"
                      "eof\n");
    const std::string verse16 = "-JN 3.16    Car Dieu a tant aimé le monde qu'il a donné son Fils.";
    const std::string verse17 = "-JN 3.17    Dieu, en effet, n'a pas envoyé son Fils pour juger le coeur.";
    {
        ProgramRun run;
        run.toModeScreen();
        run.press("r");
        run.typeLine("jn 3.16");
        EXPECT_TRUE(run.shows(verse16)) << run.screenText();
        run.press(" ");
        EXPECT_TRUE(run.shows(verse17)) << run.screenText();
        run.press("e");
        EXPECT_EQ(TempFolder::read(kNotebookFile), header() + verse17 + "\r\n\r\n\r\n");
    }
    struct Case {
        const char* query;
        std::string shown;
    };
    const Case cases[] = {
        {"aimé", " -JN 3.16    Car Dieu a tant AIMé le monde qu'il a donné son Fils."},
        {"qu'il", " -JN 3.16    Car Dieu a tant aimé le monde QU'IL a donné son Fils."},
        {"coeur", " -JN 3.17    Dieu, en effet, n'a pas envoyé son Fils pour juger le COEUR."},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        startSearch(run, "jn", c.query);
        EXPECT_TRUE(run.shows(c.shown)) << c.query << "\n" << run.screenText();
    }
}

}  // namespace
}  // namespace lumavers::test
