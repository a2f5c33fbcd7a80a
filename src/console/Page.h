// A page of text as large as the window, for the views that use the whole
// window rather than the 80x25 screen (the reading view, the list of found
// verses). Rows and columns are counted from 1. Each cell holds a CP437 byte
// and an ink: the page is drawn in the terminal's own colours, the inks
// only making text bold or reversed, so its contrast is the terminal's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumavers {

enum class Ink : std::uint8_t {
    Text,      // as the terminal writes
    Strong,    // bold: titles, verse numbers
    Marked,    // bold: the verse the view was opened on
    Reversed,  // reverse video: the marked verse's number, the status line, a cursor
    Found,     // bold and underlined: the words a search found
};

struct PageCell {
    char ch = ' ';
    Ink ink = Ink::Text;
    bool operator==(const PageCell&) const = default;
};

// A window's size in character cells.
struct WindowSize {
    int columns = 0;
    int rows = 0;
    bool operator==(const WindowSize&) const = default;
};

class Page {
public:
    Page() = default;
    // A page of blanks.
    explicit Page(WindowSize size);

    WindowSize size() const { return size_; }
    int columns() const { return size_.columns; }
    int rows() const { return size_.rows; }

    // Writes text from (row, column) on, in ink; what passes the right edge
    // is left out, and so is a row outside the page.
    void put(int row, int column, std::string_view text, Ink ink = Ink::Text);
    // Writes text so that it ends at lastColumn, but from notBefore on at the
    // earliest (past the text before it on the row).
    void putEndingAt(int row, int lastColumn, std::string_view text, Ink ink, int notBefore = 1) {
        put(row, std::max(lastColumn - static_cast<int>(text.size()) + 1, notBefore), text, ink);
    }
    // Gives count cells of row from column on the ink (a bar, a cursor).
    void paint(int row, int column, int count, Ink ink);

    const PageCell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * size_.columns + (column - 1))];
    }
    // The row as CP437 text, every column.
    std::string rowText(int row) const;

    bool operator==(const Page&) const = default;

private:
    WindowSize size_{};
    std::vector<PageCell> cells_;
};

}  // namespace lumavers
