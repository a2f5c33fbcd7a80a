#include "search/WordFind.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/CaseRules.h"

namespace lumavers {

namespace {

template <bool kFold>
bool sameAt(const char* text, std::string_view word) {
    if constexpr (!kFold) return std::memcmp(text, word.data(), word.size()) == 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (toLowerAscii(text[i]) != word[i]) return false;
    }
    return true;
}

// Calls found(at) for each place at or after start (start <= text.size())
// where word stands, left to right, overlaps included, until it returns true;
// returns that place, or npos. With kFold, in text as lowerInto would make
// it.
template <bool kFold, typename Found>
std::size_t findPlaces(std::string_view text, std::string_view word, std::size_t start, Found found) {
    const std::size_t size = word.size();
    const char* const data = text.data();
#if defined(__SSE2__)
    // Sixteen places at a time; only a place whose first and last bytes are
    // the word's is compared in full. string_view::find stops at every byte
    // equal to the word's first, and in French text that byte comes again
    // and again. The last block ends at the end of the text, overlapping the
    // one before it.
    if (text.size() - start >= size + 15) {
        const std::size_t lastBlock = text.size() - size - 15;
        // Ignoring capitals, bytes are compared with bit 5 set on both sides:
        // A-Z then meet a-z, and the few other bytes this lets through
        // (a CR for '-', say) fail the full comparison.
        const char caseBit = kFold ? 0x20 : 0;
        const __m128i caseBits = _mm_set1_epi8(caseBit);
        const __m128i first = _mm_set1_epi8(static_cast<char>(word.front() | caseBit));
        const __m128i last = _mm_set1_epi8(static_cast<char>(word.back() | caseBit));
        for (;; start += 16) {
            const std::size_t block = std::min(start, lastBlock);
            __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block));
            __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block + size - 1));
            if constexpr (kFold) {
                heads = _mm_or_si128(heads, caseBits);
                tails = _mm_or_si128(tails, caseBits);
            }
            auto places = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
            places &= ~0u << (start - block);  // the places before start were looked at already
            for (; places != 0; places &= places - 1) {
                const std::size_t at = block + static_cast<std::size_t>(__builtin_ctz(places));
                if (sameAt<kFold>(data + at, word) && found(at)) return at;
            }
            if (block == lastBlock) return std::string_view::npos;
        }
    }
#endif
    if constexpr (!kFold) {
        for (std::size_t at = text.find(word, start); at != std::string_view::npos; at = text.find(word, at + 1)) {
            if (found(at)) return at;
        }
        return std::string_view::npos;
    }
    for (; start + size <= text.size(); ++start) {
        if (sameAt<kFold>(data + start, word) && found(start)) return start;
    }
    return std::string_view::npos;
}

template <bool kFold>
std::size_t findFrom(std::string_view text, std::string_view word, std::size_t from) {
    if (word.empty() || from == 0 || from > text.size()) return 0;
    const std::size_t at = findPlaces<kFold>(text, word, from - 1, [](std::size_t) { return true; });
    return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

bool wordStandsAt(std::string_view text, std::size_t at, std::string_view word, bool ignoringCapitals) {
    if (at > text.size() || word.size() > text.size() - at) return false;
    return ignoringCapitals ? sameAt<true>(text.data() + at, word) : sameAt<false>(text.data() + at, word);
}

std::size_t findWord(std::string_view text, std::string_view word, std::size_t from) {
    return findFrom<false>(text, word, from);
}

std::size_t findWordIgnoringCapitals(std::string_view text, std::string_view word, std::size_t from) {
    return findFrom<true>(text, word, from);
}

}  // namespace lumavers
