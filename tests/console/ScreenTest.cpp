/*
 * Prints to a Screen with no terminal behind it and reads the result back cell by cell or row by
 * row. Rows and columns count from 1, on a grid of 25 rows by 80 columns. The tests follow a text
 * from where it starts, through wrapping and scrolling, to the colours its cells take. Row 25
 * stays out of the scrolling, so several tests put a status text there and check that it survives.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "console/Screen.h"
#include "support/ScriptedTerminal.h"

namespace lumavers {
namespace {

std::string trimmed(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// From column 61 there are 20 columns left: 20 characters stay on the row, 21 start on row 2. At
// column 1 a new row would gain nothing, so even 145 characters begin in place and wrap.
TEST(ScreenTest, FitRuleStartsATextThatDoesNotFitOnAFreshRow) {
    struct Case {
        const char* name;
        int startColumn;
        std::size_t length;
        int expectRow;
        int expectColumn;  // where the text begins
    };
    const Case cases[] = {
        {"fits the rest of the row", 61, 20, 1, 61},
        {"one too long moves down", 61, 21, 2, 1},
        {"30 characters at column 61", 61, 30, 2, 1},
        {"at column 1 never moves", 1, 145, 1, 1},
        {"empty text stays", 80, 0, 1, 80},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.moveCursor(1, c.startColumn);
        screen.printText(std::string(c.length, 'x'));
        // An empty text fills no cell, so only the cursor can show that it did not move.
        if (c.length == 0) {
            EXPECT_EQ(screen.column(), c.expectColumn) << c.name;
            continue;
        }
        EXPECT_EQ(screen.cell(c.expectRow, c.expectColumn).ch, 'x') << c.name;
        // The text is all x, so an x in the expected cell could belong to a text begun earlier;
        // the blank before it rules that out.
        if (c.expectColumn > 1) {
            EXPECT_EQ(screen.cell(c.expectRow, c.expectColumn - 1).ch, ' ') << c.name;
        }
    }
}

// A full row must not move the cursor down by itself and then again at the line end, or a blank
// row would follow each line.
TEST(ScreenTest, EightyCharacterRowsFollowedByALineEndTakeOneRowEach) {
    Screen screen;
    screen.printLine(std::string(80, 'a'));
    screen.printLine(std::string(80, 'b'));
    screen.printLine("c");
    EXPECT_EQ(screen.rowText(1), std::string(80, 'a'));
    EXPECT_EQ(screen.rowText(2), std::string(80, 'b'));
    EXPECT_EQ(trimmed(screen, 3), "c");
    EXPECT_EQ(screen.row(), 4);
    EXPECT_EQ(screen.column(), 1);
}

TEST(ScreenTest, LongTextWrapsAfterColumnEighty) {
    Screen screen;
    std::string text;
    for (int i = 0; i < 145; ++i) text += static_cast<char>('a' + i % 26);
    screen.printText(text);
    EXPECT_EQ(screen.rowText(1), text.substr(0, 80));
    EXPECT_EQ(trimmed(screen, 2), text.substr(80));
    EXPECT_EQ(screen.row(), 2);
    // 145 characters are 80 on row 1 and 65 on row 2, which leaves the cursor at column 66.
    EXPECT_EQ(screen.column(), 66);
}

TEST(ScreenTest, OutputScrollsRowsOneToTwentyFourAndLeavesRowTwentyFive) {
    Screen screen;
    screen.moveCursor(25, 1);
    screen.writeRaw("status");
    screen.moveCursor(1, 1);
    for (int i = 1; i <= 30; ++i) screen.printLine("line " + std::to_string(i));
    // 30 lines in 24 rows: the first seven scrolled away, row 24 is empty.
    EXPECT_EQ(trimmed(screen, 1), "line 8");
    EXPECT_EQ(trimmed(screen, 23), "line 30");
    EXPECT_EQ(trimmed(screen, 24), "");
    EXPECT_EQ(trimmed(screen, 25), "status");
    EXPECT_EQ(screen.row(), 24);
}

// Scrolling many times, and wrapping across the bottom row, must leave every
// row where the rules put it, writable and clearable like a fresh screen.
TEST(ScreenTest, RowsStayAddressableAfterManyScrolls) {
    Screen screen;
    screen.moveCursor(25, 1);
    screen.writeRaw("status");
    screen.moveCursor(1, 1);
    for (int i = 1; i <= 101; ++i) screen.printLine("line " + std::to_string(i));
    const std::string wrapped = std::string(80, 'w') + "tail";
    screen.printLine(wrapped);
    for (int row = 1; row <= 21; ++row) EXPECT_EQ(trimmed(screen, row), "line " + std::to_string(row + 80)) << row;
    EXPECT_EQ(screen.rowText(22), std::string(80, 'w'));
    EXPECT_EQ(trimmed(screen, 23), "tail");
    EXPECT_EQ(trimmed(screen, 24), "");
    EXPECT_EQ(trimmed(screen, 25), "status");

    screen.moveCursor(3, 5);
    screen.writeRaw("Z");
    // Z is written before the colours change and the other texts after, so only the later cells
    // are expected in 14 on 3.
    screen.setColour(14, 3, 5);
    screen.moveCursor(24, 79);
    // This fills the last column of the last scrolling row. That alone must not scroll; the checks
    // below still find "ab" on row 24.
    screen.writeRaw("ab");
    screen.moveCursor(4, 2);
    screen.writeRaw("-");
    EXPECT_EQ(trimmed(screen, 3), "lineZ83");
    EXPECT_EQ(trimmed(screen, 4), "l-ne 84");
    EXPECT_EQ(screen.cell(4, 2), (Cell{'-', 14, 3}));
    EXPECT_EQ(screen.cell(4, 3), (Cell{'n', kDefaultColour, kDefaultColour})) << "the cell after the text";
    EXPECT_EQ(trimmed(screen, 24), std::string(78, ' ') + "ab");
    EXPECT_EQ(screen.cell(24, 80), (Cell{'b', 14, 3}));
    EXPECT_EQ(trimmed(screen, 25), "status");
    screen.moveCursor(24, 1);
    // Overwrites only the first four cells, so "ab" stays at the end of the row and moves up with
    // it when the line end scrolls.
    screen.printLine("last");
    EXPECT_EQ(trimmed(screen, 23), "last" + std::string(74, ' ') + "ab");
    EXPECT_EQ(screen.cell(24, 80), (Cell{' ', 14, 3})) << "a row scrolled in takes the colours";

    screen.clear();
    screen.printLine("first");
    EXPECT_EQ(trimmed(screen, 1), "first");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(trimmed(screen, row), "") << row;
}

// Texts of every length up to two rows, from the start of a row and from its
// middle: each cell gets its character and the current colours, and the cell
// after the text keeps what it had.
TEST(ScreenTest, WrittenCellsTakeTheCharactersAndTheCurrentColours) {
    // The dots reach ten cells into row 3, so a text of two full rows from column 1 still has a
    // dot after it.
    constexpr int kDots = 2 * kColumns + 10;
    for (const int startColumn : {1, 30}) {
        for (std::size_t length = 1; length <= 2 * kColumns; ++length) {
            Screen screen;
            screen.printText(std::string(kDots, '.'));
            screen.setColour(14, 3, 5);
            screen.moveCursor(1, startColumn);
            std::string text;
            // The 58 characters run from 'A' to 'z', so none can be mistaken for a dot or a blank.
            for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 58);
            // printText would move a text that does not fit from column 30 to the next row;
            // writeRaw starts at the cursor whatever the length.
            screen.writeRaw(text);
            for (std::size_t i = 0; i < length; ++i) {
                // Counts cells from 0 across the rows: from column 30, character 51 is at 80,
                // which is row 2, column 1.
                const int at = startColumn - 1 + static_cast<int>(i);
                ASSERT_EQ(screen.cell(at / kColumns + 1, at % kColumns + 1), (Cell{text[i], 14, 3}))
                    << "length " << length << " from column " << startColumn << ", character " << i;
            }
            const int after = startColumn - 1 + static_cast<int>(length);
            // From column 30 the longest texts run past the dots, where no dot is left to compare.
            if (after < kDots) {
                EXPECT_EQ(screen.cell(after / kColumns + 1, after % kColumns + 1),
                          (Cell{'.', kDefaultColour, kDefaultColour}))
                    << "length " << length << " from column " << startColumn;
            }
        }
    }
}

TEST(ScreenTest, ClearFillsWithTheCurrentBackground) {
    Screen screen;
    EXPECT_EQ(screen.cell(5, 5).bg, kDefaultColour);
    screen.setColour(14, 3, 5);
    screen.printText("x");
    screen.clear();
    // The last cell was never written to, so its colours can only come from clear, which covers
    // row 25 too.
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 14, 3}));
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.border(), 5);
}

// The sign place holds a blank or the minus, and the width follows the digits: 7 takes three
// characters, 120 takes five.
TEST(ScreenTest, NumberFormatHasASignPlaceAndATrailingSpace) {
    const std::pair<long, std::string> cases[] = {{53, " 53 "}, {-2, "-2 "}, {0, " 0 "}, {7, " 7 "}, {120, " 120 "}};
    for (const auto& [number, text] : cases) EXPECT_EQ(Screen::formatNumber(number), text) << number;
}

}  // namespace
}  // namespace lumavers
