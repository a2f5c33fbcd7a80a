// A screen's rows as tests read them: UTF-8 text, trailing spaces removed
// unless told otherwise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "console/Screen.h"
#include "text/Cp437.h"

namespace lumavers::test {

// Row r (1-25), all 80 characters.
inline std::string exactRowOf(const Screen& screen, int r) { return cp437ToUtf8(screen.rowText(r)); }

// Row r (1-25) without its trailing spaces.
inline std::string rowOf(const Screen& screen, int r) {
    std::string text = screen.rowText(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return cp437ToUtf8(text);
}

// The rows that are not empty, top to bottom.
inline std::vector<std::string> shownLinesOf(const Screen& screen) {
    std::vector<std::string> lines;
    for (int r = 1; r <= kRows; ++r) {
        if (std::string text = rowOf(screen, r); !text.empty()) lines.push_back(std::move(text));
    }
    return lines;
}

// Every row, joined with line ends; for failure messages.
inline std::string screenTextOf(const Screen& screen) {
    std::string text;
    for (int r = 1; r <= kRows; ++r) text += rowOf(screen, r) + "\n";
    return text;
}

// The last n lines that show text, top to bottom.
inline std::vector<std::string> lastLines(const std::vector<std::string>& lines, std::size_t n) {
    return {lines.end() - static_cast<long>(std::min(n, lines.size())), lines.end()};
}

}  // namespace lumavers::test
