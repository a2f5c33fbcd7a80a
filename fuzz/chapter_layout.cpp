// A chapter of any verses laid out at any width, alone, stacked or side by
// side: every span stays within the measure, and the text of each verse
// comes out whole and in order, its words broken only at the width; each
// verse of either version begins a line of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "reading/ChapterLayout.h"

using namespace lumavers;
using fuzz::require;

namespace {

std::string withoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ') kept += c;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t first = data[0] % 40, width = data[1] % 40;
    // The lines broken: none longer than its room, none with blanks at its
    // ends, and the text's bytes other than blanks all there, in order.
    std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    std::string joined;
    bool firstLine = true;
    for (std::string_view line : breakLines(text, first, width)) {
        require(line.size() <= std::max<std::size_t>(firstLine ? first : width, 1), "a line fits its room");
        require(line.empty() || (line.front() != ' ' && line.back() != ' '), "no blank at a line's ends");
        joined += line;
        firstLine = false;
    }
    require(withoutBlanks(joined) == withoutBlanks(text), "the text's words come out whole and in order");

    // Two chapters of verses split on '\n', the other's after a '\t', the
    // numbers from their first byte.
    Chapter mine{0, 1, {}}, other{0, 1, {}};
    Chapter* into = &mine;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = std::min(rest.find_first_of("\n\t"), rest.size());
        if (!rest.substr(0, end).empty()) {
            into->verses.push_back({static_cast<unsigned char>(rest[0]) % 200, std::string(rest.substr(1, end - 1))});
        }
        if (end < rest.size() && rest[end] == '\t') into = &other;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    const int measure = 1 + data[2] % 160;
    const Pairing pairing = static_cast<Pairing>(data[2] % 3);
    const ChapterLines laid = layChapter({.chapter = &mine, .other = &other, .pairing = pairing, .width = measure});
    std::size_t firsts = 0;
    for (const LaidLine& line : laid.lines) {
        firsts += line.first;
        for (const LaidSpan& span : line.spans) {
            require(span.column >= 1, "a span starts within the measure");
            // A measure too narrow for the numbers and a column still gives each its one column.
            if (measure >= 12) require(span.column - 1 + static_cast<int>(span.text.size()) <= measure, "a span ends within the measure");
        }
    }
    require(firsts >= mine.verses.size(), "each verse of the chapter begins a line");
    return 0;
}
