// The line editor of the prompts: Console::readLine.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/Keys.h"
#include "console/Screen.h"
#include "support/ScreenRows.h"
#include "support/ScriptedTerminal.h"

namespace lumavers {
namespace {

// The console keeps a reference to the terminal, so the terminal must be declared, and so
// constructed, before it. Both live for the whole test, and a second read goes on with the same
// screen and key queue.
class LineEditorTest : public ::testing::Test {
protected:
    // Queues every key first and only then reads, so the keys must include the "\r" that ends the
    // line.
    std::string read(std::initializer_list<std::string> keys, std::string_view prompt = " -->") {
        for (const std::string& key : keys) terminal.push(key);
        return console.readLine(prompt);
    }
    test::ScriptedTerminal terminal;
    Console console{terminal};
    void SetUp() override { terminal.endWhenEmpty(); }
};

TEST_F(LineEditorTest, EditingKeys) {
    // An extended key is a zero byte followed by a scan code. The braces build a two-character
    // string; a literal starting with the zero byte would give an empty one.
    const std::string left{'\0', kScanLeft}, home{'\0', kScanHome}, del{'\0', kScanDelete}, end{'\0', kScanEnd};
    struct Case {
        const char* name;
        std::initializer_list<std::string> keys;
        std::string line;
    };
    const Case cases[] = {
        {"plain typing", {"j", "n", " ", "3", "\r"}, "jn 3"},
        {"Enter on an empty line", {"\r"}, ""},
        {"Backspace removes the character before the cursor", {"a", "b", "\b", "c", "\r"}, "ac"},
        {"Backspace at the start does nothing", {"\b", "a", "\r"}, "a"},
        {"Esc erases the line", {"a", "b", "\x1b", "\r"}, ""},
        {"Esc then more typing", {"a", "\x1b", "b", "\r"}, "b"},
        {"insert at the cursor", {"a", "c", left, "b", "\r"}, "abc"},
        {"Home, Delete, End", {"x", "a", "b", home, del, end, "c", "\r"}, "abc"},
        {"an unknown extended key is ignored", {"a", std::string{'\0', 59}, "\r"}, "a"},
        {"accented byte", {"\x82", "\r"}, "\x82"},
    };
    // One console serves all the cases, so each must use up its keys, or the rest would land in
    // the next line.
    for (const Case& c : cases) EXPECT_EQ(read(c.keys), c.line) << c.name;
}

TEST_F(LineEditorTest, EchoesAfterThePromptAndShowsEdits) {
    EXPECT_EQ(read({"a", "b", "c", "\b", "\b", "x", "\r"}), "ax");
    EXPECT_EQ(test::rowOf(console.screen(), 1), " -->ax");
    EXPECT_EQ(console.screen().row(), 2);
    EXPECT_EQ(console.screen().column(), 1);
}

TEST_F(LineEditorTest, KeepCursorOnLineLeavesTheCursorAfterTheText) {
    terminal.push("z");
    terminal.push("\r");
    EXPECT_EQ(console.readLine("", true), "z");
    EXPECT_EQ(console.screen().row(), 1);
    EXPECT_EQ(console.screen().column(), 2);
}

// The prompt and 90 letters need 94 columns, so the line wraps and scrolls the prompt from row 24
// to 23. Enter scrolls once more, to row 22. Backspace leaves 89 letters: 76 beside the prompt and
// 13 on row 23.
TEST_F(LineEditorTest, ALineTypedOnTheLastRowScrollsAndStaysWhole) {
    Screen& screen = console.screen();
    screen.moveCursor(24, 1);
    for (int i = 0; i < 90; ++i) terminal.push(std::string(1, static_cast<char>('a' + i % 26)));
    terminal.push("\b");
    terminal.push("\r");
    const std::string line = console.readLine(" -->");
    ASSERT_EQ(line.size(), 89u);
    EXPECT_EQ(screen.rowText(22).substr(0, 4), " -->");
    EXPECT_EQ(screen.rowText(22).substr(4) + test::rowOf(screen, 23), line);
}

}  // namespace
}  // namespace lumavers
