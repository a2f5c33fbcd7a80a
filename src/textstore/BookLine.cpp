#include "textstore/BookLine.h"

#include <string_view>

#include "text/Cp437.h"

namespace lumavers {

namespace {

// Characters that show nothing and mean nothing in a verse: the byte-order
// mark, the soft hyphen, the zero-width characters and the marks and isolates
// that set the direction of a text.
bool isInvisible(char32_t c) {
    return c == 0xFEFF || c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

void acceptUtf8BookLine(std::string& line) {
    const std::size_t first = firstNonAscii(line);
    if (first == line.size()) return;
    if (utf8CutAtEnd(std::string_view(line).substr(first)) != 0) return;  // not UTF-8: a CP437 line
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
