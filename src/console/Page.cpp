/*
 * Text and inks are clipped to the page before they reach one row-major array of cells, which the
 * constructor sizes.
 */
#include "console/Page.h"

#include <algorithm>

namespace lumavers {

// Negative sizes count as 0; size_ is declared before cells_, so the clamped values size the
// array.
Page::Page(WindowSize size)
    : size_{std::max(size.columns, 0), std::max(size.rows, 0)},
      cells_(static_cast<std::size_t>(size_.columns) * static_cast<std::size_t>(size_.rows)) {}

void Page::put(int row, int column, std::string_view text, Ink ink) {
    if (row < 1 || row > size_.rows) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = column + static_cast<int>(i);
        if (c > size_.columns) break;
        // Text put at column -1 loses two characters, and its third lands in column 1.
        if (c < 1) continue;
        cells_[static_cast<std::size_t>((row - 1) * size_.columns + (c - 1))] = {text[i], ink};
    }
}

void Page::paint(int row, int column, int count, Ink ink) {
    if (row < 1 || row > size_.rows) return;
    for (int c = std::max(column, 1); c < column + count && c <= size_.columns; ++c) {
        cells_[static_cast<std::size_t>((row - 1) * size_.columns + (c - 1))].ink = ink;
    }
}

// The row must be within 1 to rows(): cell() does not check it.
std::string Page::rowText(int row) const {
    std::string text;
    text.reserve(static_cast<std::size_t>(size_.columns));
    for (int c = 1; c <= size_.columns; ++c) text += cell(row, c).ch;
    return text;
}

}  // namespace lumavers
