#include "textstore/BookLine.h"

#include <cstdint>
#include <cstring>

#include "console/Cp437.h"

namespace lumavers {

namespace {

// The position of the first byte of 0x80 or more, or size when there is none.
std::size_t firstHighByte(const std::string& line) {
    const char* data = line.data();
    const std::size_t size = line.size();
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t block;
        std::memcpy(&block, data + i, 8);
        if (block & 0x8080808080808080ULL) break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80) ++i;
    return i;
}

// Characters that show nothing and mean nothing in a verse.
bool isInvisible(char32_t c) { return c == 0xFEFF || c == 0x00AD || (c >= 0x200B && c <= 0x200D) || c == 0x2060; }

}  // namespace

void acceptUtf8BookLine(std::string& line) {
    const std::size_t first = firstHighByte(line);
    if (first == line.size()) return;
    for (std::size_t i = first; i < line.size();) {
        char32_t c;
        const int length = decodeUtf8At(line, i, c);
        if (length <= 0) return;  // not UTF-8: a CP437 line
        i += static_cast<std::size_t>(length);
    }
    // Kept between calls so that converting lines allocates nothing once warm.
    thread_local std::string converted;
    converted.assign(line, 0, first);
    for (std::size_t i = first; i < line.size();) {
        char32_t c = 0;
        i += static_cast<std::size_t>(decodeUtf8At(line, i, c));
        if (isInvisible(c)) continue;
        if (!appendCp437(converted, c)) converted += '?';
    }
    line.swap(converted);
}

}  // namespace lumavers
