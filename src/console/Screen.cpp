#include "console/Screen.h"

#include <algorithm>
#include <cassert>

namespace lumavers {

Screen::Screen() { clear(); }

void Screen::clear() {
    cells_.fill(Cell{' ', fg_, bg_});
    top_ = 0;
    row_ = 1;
    column_ = 1;
    ++version_;
}

void Screen::setColour(int fg, int bg, int border) {
    assert(fg >= 0 && fg <= 31 && bg >= 0 && bg <= 7 && border >= 0 && border <= 15);
    fg_ = static_cast<std::uint8_t>(fg);
    bg_ = static_cast<std::uint8_t>(bg);
    border_ = static_cast<std::uint8_t>(border);
    ++version_;
}

void Screen::scrollUp() {
    // The old row 1 becomes the new, empty row 24.
    const auto oldTop = cells_.begin() + top_ * kColumns;
    std::fill(oldTop, oldTop + kColumns, Cell{' ', fg_, bg_});
    top_ = (top_ + 1) % kScrollRows;
    ++scrolls_;
}

void Screen::lineEnd() {
    column_ = 1;
    if (row_ < kScrollRows) ++row_;
    else scrollUp();
    ++version_;
}

void Screen::writeChar(char c) {
    if (column_ > kColumns) lineEnd();
    cells_[index(row_, column_)] = Cell{c, fg_, bg_};
    ++column_;
    ++version_;
}

void Screen::writeRaw(std::string_view text) {
    if (text.empty()) return;
    // Row by row: the cells of one row are contiguous.
    do {
        if (column_ > kColumns) lineEnd();
        const std::size_t count = std::min<std::size_t>(text.size(), kColumns + 1 - column_);
        Cell* const at = &cells_[index(row_, column_)];
        for (std::size_t i = 0; i < count; ++i) at[i] = Cell{text[i], fg_, bg_};
        column_ += static_cast<int>(count);
        text.remove_prefix(count);
    } while (!text.empty());
    ++version_;
}

void Screen::printText(std::string_view text) {
    const int room = kColumns - (column_ - 1);
    if (static_cast<long>(text.size()) > room && column_ != 1) lineEnd();
    writeRaw(text);
}

void Screen::printLine(std::string_view text) {
    printText(text);
    lineEnd();
}

std::string Screen::formatNumber(long number) {
    std::string out = number < 0 ? "-" : " ";
    out += std::to_string(number < 0 ? -number : number);
    out += ' ';
    return out;
}

void Screen::printNumber(long number) { printText(formatNumber(number)); }

void Screen::moveCursor(int row, int column) {
    assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns + 1);
    row_ = row;
    column_ = column;
    ++version_;
}

void Screen::setCell(int row, int column, char c) {
    cells_[index(row, column)] = Cell{c, fg_, bg_};
    ++version_;
}

std::string Screen::rowText(int row) const {
    std::string out;
    out.reserve(kColumns);
    for (int c = 1; c <= kColumns; ++c) out += cell(row, c).ch;
    return out;
}

}  // namespace lumavers
