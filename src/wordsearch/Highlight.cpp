#include "wordsearch/Highlight.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/Cp437.h"

namespace lumavers {

std::size_t findWord(std::string_view text, std::string_view word, std::size_t from) {
    if (word.empty() || from == 0 || from > text.size()) return 0;
    std::size_t start = from - 1;
#if defined(__SSE2__)
    // Sixteen places at a time; only a place whose first and last bytes are
    // the word's is compared in full. string_view::find stops at every byte
    // equal to the word's first, and in French text that byte comes again
    // and again.
    const std::size_t size = word.size();
    if (text.size() - start >= size + 15) {
        const char* const data = text.data();
        const std::size_t lastBlock = text.size() - size - 15;  // blocks may not start after it
        const __m128i first = _mm_set1_epi8(word.front());
        const __m128i last = _mm_set1_epi8(word.back());
        for (; start <= lastBlock; start += 16) {
            const auto* const heads = reinterpret_cast<const __m128i*>(data + start);
            const auto* const tails = reinterpret_cast<const __m128i*>(data + start + size - 1);
            auto places = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
                _mm_cmpeq_epi8(_mm_loadu_si128(heads), first), _mm_cmpeq_epi8(_mm_loadu_si128(tails), last))));
            for (; places != 0; places &= places - 1) {
                const std::size_t at = start + static_cast<std::size_t>(__builtin_ctz(places));
                if (std::memcmp(data + at, word.data(), size) == 0) return at + 1;
            }
        }
    }
#endif
    const std::size_t at = text.find(word, start);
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
