// Book text is shown and saved byte for byte, whatever the bytes: control
// codes stay CP437 characters on the screen (the terminal backend draws them
// as glyphs) and reach the notebook unchanged, in lines of at most 79
// characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notebook/NotebookWriter.h"
#include "support/ProgramRun.h"

namespace lumavers::test {
namespace {

std::string header() { return notebookHeader(true, "s-", "Quervalin Mirotte", ""); }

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

TEST(BookBytesTest, ControlBytesInAVerseAreShownAndSavedAsTheyAre) {
    struct Case {
        const char* name;
        std::string verse;                       // bytes after "3.16 "
        std::vector<std::string> notebookVerse;  // the saved verse, line by line
    };
    const std::string a70(70, 'a'), b20(20, 'b');
    const Case cases[] = {
        {"an escape sequence and a bell", "\x1b[2J\x07" "fin", {"-JN 3.16 \x1b[2J\x07" "fin"}},
        {"NUL, backspace, tab, shift-out, shift-in, DEL", std::string("a\0b\x08\x09\x0e\x0f\x7f", 8),
         {std::string("-JN 3.16 a\0b\x08\x09\x0e\x0f\x7f", 17)}},
        {"bytes a terminal may take for controls", "\x9b\x31m\x90\xff", {"-JN 3.16 \x9b\x31m\x90\xff"}},
        {"a CR alone", "un\rdeux", {"-JN 3.16 un\rdeux"}},
        {"a CR at the end of the verse", "fin\r", {"-JN 3.16 fin\r"}},
        // The CR falls on the 79th column: it is no line end, so the wrap goes
        // on counting it as a character.
        {"a CR alone where a long line is wrapped", a70.substr(0, 69) + "\r" + b20,
         {"-JN 3.16 ", a70.substr(0, 69) + "\r" + b20.substr(0, 9), b20.substr(9)}},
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
        EXPECT_EQ(TempFolder::read(kNotebookFile), expected) << c.name;
        for (const std::string& line : notebookLines(TempFolder::read(kNotebookFile))) {
            EXPECT_LE(line.size(), 79u) << c.name;
        }
    }
}

}  // namespace
}  // namespace lumavers::test
