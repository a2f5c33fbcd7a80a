#include "console/Screen.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace lumavers {

namespace {

static_assert(sizeof(Cell) == 3, "the cells of a row are written as packed bytes");

// Cells are written with one four-byte store each: the byte too many lands on
// the next cell, whose own store comes after. The last cell is written alone,
// so nothing after the span is touched. Byte by byte a cell costs three
// stores, and a save-all shows a million cells.
void writeCellsByFours(Cell* at, std::string_view text, std::uint8_t fg, std::uint8_t bg) {
    auto* const bytes = reinterpret_cast<unsigned char*>(at);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned char four[4] = {static_cast<unsigned char>(text[i]), fg, bg, 0};
        std::memcpy(bytes + i * sizeof(Cell), four, sizeof four);
    }
    at[text.size() - 1] = Cell{text.back(), fg, bg};
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define LUMAVERS_SHUFFLED_CELLS 1

// Sixteen cells at a time on processors with SSSE3 (nearly all x86-64 ones):
// the sixteen characters are spread over three blocks of 16 bytes, one
// character in every third byte, and the colours put in between.
__attribute__((target("ssse3"))) void writeCellsShuffled(Cell* at, std::string_view text, std::uint8_t fg,
                                                         std::uint8_t bg) {
    const auto f = static_cast<char>(fg), b = static_cast<char>(bg);
    const __m128i colours[3] = {
        _mm_setr_epi8(0, f, b, 0, f, b, 0, f, b, 0, f, b, 0, f, b, 0),
        _mm_setr_epi8(f, b, 0, f, b, 0, f, b, 0, f, b, 0, f, b, 0, f),
        _mm_setr_epi8(b, 0, f, b, 0, f, b, 0, f, b, 0, f, b, 0, f, b),
    };
    // Which character goes to each byte; -1 leaves the byte for a colour.
    const __m128i spread[3] = {
        _mm_setr_epi8(0, -1, -1, 1, -1, -1, 2, -1, -1, 3, -1, -1, 4, -1, -1, 5),
        _mm_setr_epi8(-1, -1, 6, -1, -1, 7, -1, -1, 8, -1, -1, 9, -1, -1, 10, -1),
        _mm_setr_epi8(-1, 11, -1, -1, 12, -1, -1, 13, -1, -1, 14, -1, -1, 15, -1, -1),
    };
    auto* const bytes = reinterpret_cast<unsigned char*>(at);
    std::size_t i = 0;
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        for (int k = 0; k < 3; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i * sizeof(Cell) + 16 * k),
                             _mm_or_si128(_mm_shuffle_epi8(chars, spread[k]), colours[k]));
        }
    }
    if (i < text.size()) writeCellsByFours(at + i, text.substr(i), fg, bg);
}
#endif

void writeCells(Cell* at, std::string_view text, std::uint8_t fg, std::uint8_t bg) {
#ifdef LUMAVERS_SHUFFLED_CELLS
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle) return writeCellsShuffled(at, text, fg, bg);
#endif
    writeCellsByFours(at, text, fg, bg);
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

std::string Screen::rowText(int row) const {
    std::string out;
    out.reserve(kColumns);
    for (int c = 1; c <= kColumns; ++c) out += cell(row, c).ch;
    return out;
}

}  // namespace lumavers
