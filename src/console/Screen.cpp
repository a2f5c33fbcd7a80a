#include "console/Screen.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace lumavers {

namespace {

static_assert(sizeof(Cell) == 3, "the cells of a row are written as packed bytes");

// Cells are written with one four-byte store each: the byte too many lands on
// the next cell, whose own store comes after. The last cell is written alone,
// so nothing after the span is touched. Byte by byte a cell costs three
// stores, and a save-all shows a million cells.
void writeCells(Cell* at, std::string_view text, std::uint8_t fg, std::uint8_t bg) {
    auto* const bytes = reinterpret_cast<unsigned char*>(at);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned char four[4] = {static_cast<unsigned char>(text[i]), fg, bg, 0};
        std::memcpy(bytes + i * sizeof(Cell), four, sizeof four);
    }
    at[text.size() - 1] = Cell{text.back(), fg, bg};
}

}  // namespace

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
    // The old row 1 becomes the new, empty row 24, copied whole from a blank
    // row made again only when the colours have changed.
    const Cell blank{' ', fg_, bg_};
    if (blankRow_[0] != blank) blankRow_.fill(blank);
    std::memcpy(&cells_[static_cast<std::size_t>(top_ * kColumns)], blankRow_.data(), sizeof blankRow_);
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
        writeCells(&cells_[index(row_, column_)], text.substr(0, count), fg_, bg_);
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
