// The 80x25 text screen as the program sees it, with no terminal behind it.
//
// Rows are counted 1-25 and columns 1-80. Each cell holds a CP437 byte and its
// colours. Output follows the rules of a text-mode display: a text that does
// not fit the rest of the row starts on a fresh row (the fit rule), text wraps
// after column 80, a line end right after a full row moves down only once, and
// output scrolls within rows 1-24 (row 25 never moves).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumavers {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kScrollRows = 24;

// A colour number meaning "whatever the terminal uses by default": the state
// before the program's first setColour.
inline constexpr std::uint8_t kDefaultColour = 255;

struct Cell {
    char ch = ' ';
    std::uint8_t fg = kDefaultColour;  // 0-31 (16-31 blink) or kDefaultColour
    std::uint8_t bg = kDefaultColour;  // 0-7 or kDefaultColour
    bool operator==(const Cell&) const = default;
};

class Screen {
public:
    Screen();

    // Fills the screen with spaces in the current colours; cursor to 1,1.
    void clear();
    // Colours of all later output and clears; the border changes at once.
    void setColour(int fg, int bg, int border);

    // Writes text at the cursor by the fit rule; no line end.
    void printText(std::string_view text);
    // printText, then a line end.
    void printLine(std::string_view text);
    // Writes the number as sign place, digits, one space (" 53 ", "-2 ").
    void printNumber(long number);
    // Writes text at the cursor without the fit rule (wrapping at column 80).
    void writeRaw(std::string_view text);
    void writeChar(char c);
    // Moves to column 1 of the next row, scrolling rows 1-24 when needed.
    void lineEnd();

    // The cursor. column() is 81 right after a character was written in
    // column 80: the next character or line end moves to the next row.
    int row() const { return row_; }
    int column() const { return column_; }
    void moveCursor(int row, int column);

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    // The row as CP437 text, 80 characters.
    std::string rowText(int row) const;

    int foreground() const { return fg_; }
    int background() const { return bg_; }
    int border() const { return border_; }
    // How many times rows 1-24 have moved up since the screen was made.
    unsigned long scrollCount() const { return scrolls_; }
    // Grows with every change, so a backend can tell whether to draw.
    unsigned long version() const { return version_; }

    static std::string formatNumber(long number);

private:
    // Rows 1-24 are a ring starting at top_, so a scroll moves no cells.
    std::size_t index(int row, int column) const {
        const int stored = row > kScrollRows ? row - 1 : (top_ + row - 1) % kScrollRows;
        return static_cast<std::size_t>(stored * kColumns + (column - 1));
    }
    void scrollUp();

    std::array<Cell, kColumns * kRows> cells_{};
    std::array<Cell, kColumns> blankRow_{};  // a row scrolled in, in the colours last used for one
    int top_ = 0;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t fg_ = kDefaultColour;
    std::uint8_t bg_ = kDefaultColour;
    std::uint8_t border_ = kDefaultColour;
    unsigned long scrolls_ = 0;
    unsigned long version_ = 0;
};

}  // namespace lumavers
