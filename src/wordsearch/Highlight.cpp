#include "wordsearch/Highlight.h"

#include "console/Cp437.h"

namespace lumavers {

std::size_t findWord(std::string_view text, std::string_view word, std::size_t from) {
    if (word.empty() || from == 0 || from > text.size()) return 0;
    const std::size_t at = text.find(word, from - 1);
    return at == std::string_view::npos ? 0 : at + 1;
}

void highlightWord(std::string& line, std::string_view lowerLine, std::string_view word, std::size_t firstPos) {
    for (std::size_t p = firstPos; p != 0; p = findWord(lowerLine, word, p + word.size())) {
        for (std::size_t i = p - 1; i < p - 1 + word.size() && i < line.size(); ++i) line[i] = toUpperAscii(line[i]);
    }
}

void lowerInto(std::string& out, std::string_view text) {
    out.assign(text);
    for (char& c : out) c = toLowerAscii(c);
}

void toDisplayLine(std::string& line, std::string_view book) {
    line.insert(0, book.size() + 2, ' ');
    line[0] = '-';
    for (std::size_t i = 0; i < book.size(); ++i) line[i + 1] = toUpperAscii(book[i]);
}

}  // namespace lumavers
