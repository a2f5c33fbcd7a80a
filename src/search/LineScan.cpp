#include "search/LineScan.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "text/CaseRules.h"
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lumavers {

namespace {

constexpr char kCaseBit = 0x20;

// Bytes of verse text from the most frequent to the least, French and English
// together (CP437 é and è among them); any byte not listed is rarer still.
constexpr std::string_view kFrequent = " easitnrulodcmp\x82" "hgfbvqyj\x8a" "xwkz";

std::size_t rarity(char c) {
    const std::size_t at = kFrequent.find(toLowerAscii(c));
    return at == std::string_view::npos ? kFrequent.size() : at;
}

// How far apart the two bytes of the pair may stand: the second is read, 64
// bytes at a time, up to this far behind the end of a block.
constexpr std::size_t kMaxDistance = LineFinder::kSlack - 66;

#if defined(__x86_64__)
// Where bytes holds a byte of the pair: byte with the case bit set, or with
// kFromHigh one of the byte's forms of 0x80 and up (highRows, see HighForms).
// Only the top bit of each place counts.
template <bool kFromHigh>
__attribute__((target("avx2"), always_inline)) inline __m256i isPairByte(__m256i bytes, __m256i caseBits, __m256i byte,
                                                                         __m256i highRows) {
    __m256i is = _mm256_cmpeq_epi8(_mm256_or_si256(bytes, caseBits), byte);
    if constexpr (kFromHigh) {
        const __m256i nibbles = _mm256_set1_epi8(0x0F);
        // The row bit of the high nibble: 1 for 0x8-, 2 for 0x9-, 4 for 0xA-.
        const __m256i rowBits = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 0, 0, 0, 0, 0,  //
                                                 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 0, 0, 0, 0, 0);
        const __m256i row = _mm256_shuffle_epi8(rowBits, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibbles));
        const __m256i rows = _mm256_shuffle_epi8(highRows, _mm256_and_si256(bytes, nibbles));
        // Adding 0x7F with saturation sets the top bit of every byte not 0.
        is = _mm256_or_si256(is, _mm256_adds_epu8(_mm256_and_si256(row, rows), _mm256_set1_epi8(0x7F)));
    }
    return is;
}

// The loop of firstHit on 64 bytes at a time, for the processors that
// have AVX2 (nearly all of those in use): the look at a block then costs
// about what reading it did.
template <bool kFromHigh, bool kEnds>
__attribute__((target("avx2"))) std::size_t firstHitAvx2(const char* data, std::size_t p, std::size_t size,
                                                         char firstByte, char secondByte, std::size_t distance,
                                                         const char* firstHighRows, const char* secondHighRows) {
    const __m256i caseBits = _mm256_set1_epi8(kCaseBit);
    const __m256i first = _mm256_set1_epi8(firstByte);
    const __m256i second = _mm256_set1_epi8(secondByte);
    const auto rows = [](const char* table) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(table));
    };
    const __m256i firstRows = _mm256_broadcastsi128_si256(rows(firstHighRows));
    const __m256i secondRows = _mm256_broadcastsi128_si256(rows(secondHighRows));
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i e = _mm256_set1_epi8('e');
    const __m256i topBits = _mm256_set1_epi8(static_cast<char>(0x80));
    for (; p < size; p += 64) {
        // For each of 64 places: a possible pair at p, a byte of 0xC0 and up
        // at p, or (kEnds) a line feed followed by "e" (an end line one place
        // further).
        const char* at = data + p;
        const __m256i here0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i here1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
        const __m256i far0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + distance));
        const __m256i far1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + distance + 32));
        const __m256i pair0 = _mm256_and_si256(isPairByte<kFromHigh>(here0, caseBits, first, firstRows),
                                               isPairByte<kFromHigh>(far0, caseBits, second, secondRows));
        const __m256i pair1 = _mm256_and_si256(isPairByte<kFromHigh>(here1, caseBits, first, firstRows),
                                               isPairByte<kFromHigh>(far1, caseBits, second, secondRows));
        const __m256i marks0 = _mm256_or_si256(pair0, _mm256_and_si256(here0, _mm256_slli_epi16(here0, 1)));
        const __m256i marks1 = _mm256_or_si256(pair1, _mm256_and_si256(here1, _mm256_slli_epi16(here1, 1)));
        __m256i ends0 = _mm256_setzero_si256();
        __m256i ends1 = _mm256_setzero_si256();
        if constexpr (kEnds) {
            const __m256i next0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
            const __m256i next1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 33));
            ends0 = _mm256_and_si256(_mm256_cmpeq_epi8(here0, lineFeed), _mm256_cmpeq_epi8(next0, e));
            ends1 = _mm256_and_si256(_mm256_cmpeq_epi8(here1, lineFeed), _mm256_cmpeq_epi8(next1, e));
        }
        const __m256i any = _mm256_or_si256(_mm256_or_si256(marks0, ends0), _mm256_or_si256(marks1, ends1));
        // Only the top bit of a byte counts: the byte test leaves others set.
        if (_mm256_testz_si256(any, topBits)) continue;
        const auto bits = [](std::uint32_t mask) { return static_cast<std::uint64_t>(mask); };
        // Ends are marked at the first byte of their line; an end line at
        // p + 64 has no bit, and is all that is left when none is set.
        const std::uint64_t hits = bits(static_cast<std::uint32_t>(_mm256_movemask_epi8(marks0))) |
                                   bits(static_cast<std::uint32_t>(_mm256_movemask_epi8(marks1))) << 32 |
                                   bits(static_cast<std::uint32_t>(_mm256_movemask_epi8(ends0))) << 1 |
                                   bits(static_cast<std::uint32_t>(_mm256_movemask_epi8(ends1))) << 33;
        const std::size_t hit = hits != 0 ? p + static_cast<std::size_t>(__builtin_ctzll(hits)) : p + 64;
        return hit < size ? hit : size;
    }
    return size;
}

// One byte of the pair looked for alone: filter its byte (case bit set),
// rows its high forms (see isPairByte), shift where it stands behind the
// place of a hit (0 for the first byte, the distance for the second).
struct Filter {
    char byte;
    const char* rows;
    std::size_t shift;
};

// A run of firstHitFilteredAvx2 on one byte of the pair: the first hit at or
// after p, or, with gaveUp, the place from which the byte is not worth a look.
struct FilteredRun {
    std::size_t at;
    bool gaveUp;
};

template <bool kFromHigh>
__attribute__((target("avx2"))) FilteredRun filteredRun(const char* data, std::size_t p, std::size_t size,
                                                        Filter filter, std::size_t strictness,
                                                        std::size_t least, LineFinder::FilterCounts& counts,
                                                        char firstByte, char secondByte, std::size_t distance,
                                                        const char* firstHighRows, const char* secondHighRows) {
    const auto whole = [&](std::size_t at, std::size_t end) {
        return firstHitAvx2<kFromHigh, false>(data, at, end, firstByte, secondByte, distance, firstHighRows,
                                              secondHighRows);
    };
    // A shifted look at the block at p takes the bytes of 0xC0 and up from
    // p + shift on: those before it are the previous block's, and the first
    // block gets the whole test.
    if (filter.shift != 0 && p < size) {
        const std::size_t end = std::min(size, p + 128);
        const std::size_t hit = whole(p, end);
        if (hit < end) return {hit, false};
        p = end;
    }
    const __m256i caseBits = _mm256_set1_epi8(kCaseBit);
    const __m256i byte = _mm256_set1_epi8(filter.byte);
    const __m256i rows = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(filter.rows)));
    const __m256i lowestHigh = _mm256_set1_epi8(static_cast<char>(0xC0));
    const __m256i topBits = _mm256_set1_epi8(static_cast<char>(0x80));
    // 128 bytes at a time, read from p + shift: the blocks that end within
    // the data. The last bytes, fewer than 128 + shift, get the whole test.
    const std::size_t last = size >= 128 + filter.shift ? size - 128 - filter.shift : 0;
    for (;; p += 128) {
        const std::size_t from = p;
        for (; p <= last && last != 0; p += 128) {
            const auto* at = reinterpret_cast<const __m256i*>(data + p + filter.shift);
            const __m256i here0 = _mm256_loadu_si256(at);
            const __m256i here1 = _mm256_loadu_si256(at + 1);
            const __m256i here2 = _mm256_loadu_si256(at + 2);
            const __m256i here3 = _mm256_loadu_si256(at + 3);
            const __m256i found = _mm256_or_si256(_mm256_or_si256(isPairByte<kFromHigh>(here0, caseBits, byte, rows),
                                                                  isPairByte<kFromHigh>(here1, caseBits, byte, rows)),
                                                  _mm256_or_si256(isPairByte<kFromHigh>(here2, caseBits, byte, rows),
                                                                  isPairByte<kFromHigh>(here3, caseBits, byte, rows)));
            const __m256i most = _mm256_max_epu8(_mm256_max_epu8(here0, here1), _mm256_max_epu8(here2, here3));
            const __m256i high = _mm256_cmpeq_epi8(_mm256_max_epu8(most, lowestHigh), most);
            if (!_mm256_testz_si256(_mm256_or_si256(found, high), topBits)) break;
        }
        counts.looked += p - from;
        if (p >= size) return {size, false};
        const std::size_t end = p <= last && last != 0 ? p + 128 : size;
        const std::size_t hit = whole(p, end);
        if (hit < end || end == size) return {hit, false};
        // A byte common in the text (z in French) is found in most blocks,
        // and its look only adds to the whole test: past 4 KiB with more than
        // one block in `strictness` looked at again for nothing, past `least`
        // bytes, it is given up.
        counts.looked += 128;
        if (++counts.idle * strictness * 128 > counts.looked && counts.looked >= least) return {end, true};
    }
}

// firstHitAvx2 without end lines, for long stretches without a hit: most
// blocks hold neither a given byte of the pair nor a byte of 0xC0 and up, and
// those two alone are looked at first, the whole test only where one of them
// is. The byte is the rarer of the pair, then, if the text has it in more
// than one block in sixteen, the other one; if that one is as common, the one
// of the two that fared better, its count going on, until the text has it in
// one block in eight (where it stops paying); then the whole test alone.
template <bool kFromHigh>
__attribute__((target("avx2"))) std::size_t firstHitFilteredAvx2(const char* data, std::size_t p, std::size_t size,
                                                                 char firstByte, char secondByte, std::size_t distance,
                                                                 const char* firstHighRows, const char* secondHighRows,
                                                                 bool secondRarer, LineFinder::FilterCounts& counts) {
    Filter filters[] = {{firstByte, firstHighRows, 0}, {secondByte, secondHighRows, distance}};
    if (secondRarer) std::swap(filters[0], filters[1]);
    while (counts.phase < LineFinder::kNoFilter) {
        const bool trying = counts.phase < 2;
        const FilteredRun run = filteredRun<kFromHigh>(
            data, p, size, filters[trying ? counts.phase : counts.better], trying ? 16 : 8,
            trying ? 4 * 1024 : 32 * 1024, counts, firstByte, secondByte, distance, firstHighRows, secondHighRows);
        // A filter that keeps up for long makes the next rest short again.
        if (counts.looked >= 64 * 1024) counts.rest = LineFinder::kFilterRest;
        if (!run.gaveUp) return run.at;
        if (trying) counts.tried[counts.phase] = {counts.looked, counts.idle};
        ++counts.phase;
        counts.looked = counts.idle = 0;
        if (counts.phase == 2) {
            const auto share = [](const LineFinder::FilterCounts::Tried& t) { return t.idle * 1024 / (t.looked / 128); };
            counts.better = share(counts.tried[0]) <= share(counts.tried[1]) ? 0 : 1;
            counts.looked = counts.tried[counts.better].looked;
            counts.idle = counts.tried[counts.better].idle;
        }
        p = run.at;
    }
    return firstHitAvx2<kFromHigh, false>(data, p, size, firstByte, secondByte, distance, firstHighRows,
                                          secondHighRows);
}

// The first line feed in data[p, size) followed by "e" (a possible end line
// behind it), 64 bytes at a time; size when there is none.
__attribute__((target("avx2"))) std::size_t firstEndAvx2(const char* data, std::size_t p, std::size_t size) {
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i e = _mm256_set1_epi8('e');
    for (; p < size; p += 64) {
        const auto* at = reinterpret_cast<const __m256i*>(data + p);
        const auto* next = reinterpret_cast<const __m256i*>(data + p + 1);
        const __m256i ends0 = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(at), lineFeed),
                                               _mm256_cmpeq_epi8(_mm256_loadu_si256(next), e));
        const __m256i ends1 = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(at + 1), lineFeed),
                                               _mm256_cmpeq_epi8(_mm256_loadu_si256(next + 1), e));
        const __m256i any = _mm256_or_si256(ends0, ends1);
        if (_mm256_testz_si256(any, any)) continue;
        const std::uint64_t hits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(ends0))) |
                                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(ends1))) << 32;
        const std::size_t lineFeed = p + static_cast<std::size_t>(__builtin_ctzll(hits));
        return lineFeed < size ? lineFeed : size;
    }
    return size;
}

#endif

}  // namespace

// Set before main, so the processor model is read first.
#if defined(__x86_64__)
bool lineFinderUsesAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#else
bool lineFinderUsesAvx2 = false;
#endif

namespace {

// The bytes of 0x80 and up that fold to f by the accent-blind rule and that
// the case bit does not already bring together with f (é, è, ê, ë, É for e;
// Æ for æ), as rows[low nibble] with bit 0, 1, 2 for a byte 0x8-, 0x9-, 0xA-.
// CP437 has all its letters there. Returns whether there is any.
bool highForms(char f, std::array<char, 16>& rows) {
    rows.fill(0);
    bool any = false;
    const std::array<char, 256>& fold = foldTable(WordMatch::AccentBlind);
    for (int b = 0x80; b < 0x100; ++b) {
        const char c = static_cast<char>(b);
        if (fold[static_cast<std::size_t>(b)] != f || (c | kCaseBit) == (f | kCaseBit)) continue;
        assert(b < 0xB0);
        char& row = rows[static_cast<std::size_t>(b & 0x0F)];
        row = static_cast<char>(row | 1 << ((b >> 4) - 8));
        any = true;
    }
    return any;
}

}  // namespace

namespace {

// The pair of a word's bytes the finder looks for: where the first stands in
// the word, how far the second stands behind it, and how rare the two are
// (the higher, the fewer lines hold them).
struct Pair {
    std::size_t offset = 0;
    std::size_t distance = 0;
    std::size_t rareness = 0;
};

// rarer(c): how rare the byte c is, the higher the rarer; a pair of two
// different bytes beats any pair of one, `different` being above every
// rarer(c).
// The first place of the rarest byte of word by rarer.
template <class Rarity>
std::size_t rarestAt(std::string_view word, const Rarity& rarer) {
    std::size_t rarest = 0;
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (rarer(word[i]) > rarer(word[rarest])) rarest = i;
    }
    return rarest;
}

template <class Rarity>
Pair rarestPair(std::string_view word, const Rarity& rarer, std::size_t different) {
    const std::size_t rarest = rarestAt(word, rarer);
    // The second byte: the rarest of the others within reach, another byte
    // value if the word has one.
    std::size_t other = rarest;
    const auto score = [&](std::size_t j) {
        return rarer(word[j]) + ((word[j] | kCaseBit) != (word[rarest] | kCaseBit) ? different : 0);
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (i == rarest || (i > rarest ? i - rarest : rarest - i) > kMaxDistance) continue;
        if (other == rarest || score(i) > score(other)) other = i;
    }
    return {.offset = std::min(rarest, other),
            .distance = std::max(rarest, other) - std::min(rarest, other),
            .rareness = rarer(word[rarest]) + (other == rarest ? 0 : score(other))};
}

Pair rarestPair(std::string_view word) { return rarestPair(word, rarity, kFrequent.size() + 1); }

// How much of the text the bytes of the words are counted in, and how many
// of them at most (the rarest by the table).
constexpr std::size_t kSample = 32 * 1024;
constexpr std::size_t kLeastSample = 4 * 1024;
constexpr std::size_t kCandidates = 8;
constexpr std::size_t kPartners = 4;  // the pairs counted of a word
using Candidates = std::array<char, kCandidates>;
using BlockCounts = std::array<std::size_t, kCandidates>;

// For each of the first k candidates (case bit set), the blocks of 64 bytes
// of data[0, n) (n a multiple of 64) that hold it, capitals or not.
void countBlocks(const char* data, std::size_t n, const Candidates& candidates, std::size_t k, BlockCounts& counts) {
    std::array<unsigned char, 256> which{};  // candidate + 1, or 0
    for (std::size_t i = 0; i < k; ++i) {
        which[static_cast<unsigned char>(candidates[i])] = static_cast<unsigned char>(i + 1);
    }
    for (std::size_t at = 0; at < n; at += 64) {
        unsigned held = 0;
        for (std::size_t j = at; j < at + 64; ++j) held |= 1u << which[static_cast<unsigned char>(data[j] | kCaseBit)];
        for (std::size_t i = 0; i < k; ++i) counts[i] += held >> (i + 1) & 1;
    }
}

// The blocks of 64 bytes of data[0, n) (n a multiple of 64) where a stands
// with b distance bytes behind it, capitals or not (a and b with the case bit
// set); the bytes behind n are read, within kSlack.
std::size_t countPairBlocks(const char* data, std::size_t n, char a, char b, std::size_t distance) {
    std::size_t held = 0;
    for (std::size_t at = 0; at < n; at += 64) {
        for (std::size_t p = at; p < at + 64; ++p) {
            if ((data[p] | kCaseBit) == a && (data[p + distance] | kCaseBit) == b) {
                ++held;
                break;
            }
        }
    }
    return held;
}

#if defined(__x86_64__)
__attribute__((target("avx2"), always_inline)) inline __m256i loadAt(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) void countBlocksAvx2(const char* data, std::size_t n, const Candidates& candidates,
                                                    std::size_t k, BlockCounts& counts) {
    const __m256i caseBits = _mm256_set1_epi8(kCaseBit);
    const __m256i noRows = _mm256_setzero_si256();  // the forms of 0x80 and up are not counted
    for (std::size_t at = 0; at < n; at += 64) {
        const __m256i low = loadAt(data + at);
        const __m256i high = loadAt(data + at + 32);
        for (std::size_t i = 0; i < k; ++i) {
            const __m256i c = _mm256_set1_epi8(candidates[i]);
            const __m256i hit =
                _mm256_or_si256(isPairByte<false>(low, caseBits, c, noRows), isPairByte<false>(high, caseBits, c, noRows));
            counts[i] += !_mm256_testz_si256(hit, hit);
        }
    }
}

__attribute__((target("avx2"))) std::size_t countPairBlocksAvx2(const char* data, std::size_t n, char a, char b,
                                                               std::size_t distance) {
    const __m256i caseBits = _mm256_set1_epi8(kCaseBit);
    const __m256i first = _mm256_set1_epi8(a);
    const __m256i second = _mm256_set1_epi8(b);
    const __m256i noRows = _mm256_setzero_si256();
    std::size_t held = 0;
    for (const char* p = data; p < data + n; p += 64) {
        const __m256i pairs = _mm256_or_si256(
            _mm256_and_si256(isPairByte<false>(loadAt(p), caseBits, first, noRows),
                             isPairByte<false>(loadAt(p + distance), caseBits, second, noRows)),
            _mm256_and_si256(isPairByte<false>(loadAt(p + 32), caseBits, first, noRows),
                             isPairByte<false>(loadAt(p + 32 + distance), caseBits, second, noRows)));
        held += !_mm256_testz_si256(pairs, pairs);
    }
    return held;
}
#endif

}  // namespace

namespace {

// The longest run of ASCII bytes of text.
std::string_view longestAscii(std::string_view text) {
    std::string_view best;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t begin = at;
        while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
        if (at - begin > best.size()) best = text.substr(begin, at - begin);
        while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80) ++at;
    }
    return best;
}

// What a line holding the term holds for sure: the term itself for a
// substring, the longest of its words, the longest beginning that the forms
// of a word share. Case-blind (accents counting), its longest ASCII run: a
// line that holds it holds those bytes, capitals or not, and the default
// rule finds those lines; accent-blind, folded so. Empty when nothing is
// sure.
std::string sureText(const QueryTerm& term, WordMatch match) {
    std::string_view sure;
    const auto consider = [&](std::string_view text) {
        if (match == WordMatch::CaseBlind) text = longestAscii(text);
        if (text.size() > sure.size()) sure = text;
    };
    switch (term.kind) {
    case QueryTerm::Kind::Substring: consider(term.text); break;
    case QueryTerm::Kind::Words:
        for (const QueryTerm::Word& word : term.words) consider(word.text);
        break;
    case QueryTerm::Kind::Forms:
        if (term.forms.empty()) break;
        {
            std::string_view shared = term.forms.front();
            for (const std::string& form : term.forms) {
                std::size_t n = 0;
                while (n < shared.size() && n < form.size() && shared[n] == form[n]) ++n;
                shared = shared.substr(0, n);
            }
            consider(shared);
        }
        break;
    }
    return match == WordMatch::CaseBlind ? std::string(sure) : folded(sure, WordMatch::AccentBlind);
}

// The two longest sure texts of a signed query's terms; the first empty
// when no term has one.
std::pair<std::string, std::string> sureTexts(const Query& query) {
    std::vector<std::string> sure;
    for (const QueryTerm& term : query.terms) {
        if (std::string text = sureText(term, query.match); !text.empty()) sure.push_back(std::move(text));
    }
    std::stable_sort(sure.begin(), sure.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    sure.resize(2);
    return {sure[0], sure[1]};
}

}  // namespace

LineFinder::LineFinder(const Query& query) {
    if (!query.signs) {
        *this = LineFinder(query.terms.at(0).text, query.match,
                           query.terms.size() > 1 ? std::string_view(query.terms[1].text) : std::string_view());
        return;
    }
    // The case of every letter ignored: the lines that may hold the sure
    // texts are more than enough.
    const auto [first, second] = sureTexts(query);
    if (first.empty()) {
        everyLine_ = true;
        return;
    }
    *this = LineFinder(first, query.match == WordMatch::CaseBlind ? WordMatch::Default : WordMatch::AccentBlind, second);
}

LineFinder::LineFinder(std::string_view word, WordMatch match, std::string_view otherWord) {
    const bool accentBlind = match == WordMatch::AccentBlind;
    const std::string_view firstWord = word;
    // A line that lacks either word of a query of two holds no match: the
    // pair is the rarer of the two words' pairs, so that such a query costs
    // what its rarer word costs.
    Pair pair = rarestPair(word);
    if (!otherWord.empty()) {
        const Pair other = rarestPair(otherWord);
        if (other.rareness > pair.rareness) {
            pair = other;
            word = otherWord;
        }
    }
    const std::size_t offset = pair.offset;
    distance_ = pair.distance;
    first_ = static_cast<char>(word[offset] | kCaseBit);
    second_ = static_cast<char>(word[offset + distance_] | kCaseBit);
    secondRarer_ = rarity(second_) > rarity(first_);
    if (!accentBlind) {
        words_[0] = word;
        if (!otherWord.empty()) words_[1] = word.data() == otherWord.data() ? firstWord : otherWord;
    } else {
        const bool firstFromHigh = highForms(word[offset], firstHighRows_);
        const bool secondFromHigh = highForms(word[offset + distance_], secondHighRows_);
        fromHigh_ = firstFromHigh || secondFromHigh;
        firstHigh_ = firstFromHigh ? static_cast<char>(0x80) : 0;
        secondHigh_ = secondFromHigh ? static_cast<char>(0x80) : 0;
    }
}

void LineFinder::choosePairFromText(const char* data, std::size_t size) const {
    counts_.sampled = true;
    // The pair is chosen once, by the default rule, in the first bytes of the
    // search; the looks after a rest of the filters only tell which of its two
    // bytes is rarer there.
    const bool choosing = !words_[0].empty() && !pairChosen_;
    const std::size_t n = std::min(size, choosing && lineFinderUsesAvx2 ? kSample : kLeastSample) / 64 * 64;
    if (n < kLeastSample) return;
    // The bytes counted: while choosing, those of the words, the rarest by the
    // table first; else the pair's two.
    Candidates candidates{};
    std::size_t k = 0;
    const auto add = [&](char c) {
        c = static_cast<char>(c | kCaseBit);
        if (std::find(candidates.begin(), candidates.begin() + k, c) != candidates.begin() + k) return;
        if (k < kCandidates) {
            candidates[k++] = c;
            return;
        }
        char* commonest = std::min_element(candidates.begin(), candidates.end(),
                                           [](char a, char b) { return rarity(a) < rarity(b); });
        if (rarity(c) > rarity(*commonest)) *commonest = c;
    };
    if (choosing) {
        for (const std::string& word : words_) {
            for (const char c : word) add(c);
        }
    } else {
        add(first_);
        add(second_);
    }
    BlockCounts counts{};
#if defined(__x86_64__)
    if (lineFinderUsesAvx2) {
        countBlocksAvx2(data, n, candidates, k, counts);
    } else {
        countBlocks(data, n, candidates, k, counts);
    }
#else
    countBlocks(data, n, candidates, k, counts);
#endif
    // Fewer blocks, rarer; the table parts bytes found as often. A byte not
    // counted is taken as found everywhere.
    const std::size_t blocks = n / 64;
    const auto held = [&](char c) {
        const auto at = std::find(candidates.begin(), candidates.begin() + k, static_cast<char>(c | kCaseBit));
        return at == candidates.begin() + k ? blocks : counts[static_cast<std::size_t>(at - candidates.begin())];
    };
    const auto rarer = [&](char c) { return (blocks - held(c)) * 64 + rarity(c); };
    std::size_t fewest = blocks;
    for (std::size_t i = 0; i < k; ++i) fewest = std::min(fewest, counts[i]);
    if (choosing) pairChosen_ = true;
    // The table's pair is kept when the text has one of its bytes as seldom as
    // any byte of the words.
    if (choosing && std::min(held(first_), held(second_)) > fewest) {
        // Any pair of either word is one a line must hold to hold the query:
        // the rarest byte of a word, and the byte within reach that the text
        // has least often behind or before it (another byte value if the word
        // has one), counted in the same blocks.
        const auto pairBlocks = [&](char a, char b, std::size_t distance) {
#if defined(__x86_64__)
            if (lineFinderUsesAvx2) return countPairBlocksAvx2(data, n, a, b, distance);
#endif
            return countPairBlocks(data, n, a, b, distance);
        };
        std::size_t bestHeld = blocks + 1, bestRareness = 0;
        for (const std::string& word : words_) {
            if (word.empty()) continue;
            const std::size_t r = rarestAt(word, rarer);
            const char rarest = static_cast<char>(word[r] | kCaseBit);
            std::vector<std::size_t> partners;
            for (const bool same : {false, true}) {
                for (std::size_t j = 0; j < word.size(); ++j) {
                    if (j == r || (j > r ? j - r : r - j) > kMaxDistance) continue;
                    if (((word[j] | kCaseBit) == rarest) == same) partners.push_back(j);
                }
                if (!partners.empty()) break;
            }
            // The rarest partners, a few.
            std::stable_sort(partners.begin(), partners.end(),
                             [&](std::size_t x, std::size_t y) { return rarer(word[x]) > rarer(word[y]); });
            if (partners.size() > kPartners) partners.resize(kPartners);
            if (partners.empty()) partners.push_back(r);  // a word of one byte
            for (const std::size_t j : partners) {
                const std::size_t lo = std::min(r, j), distance = std::max(r, j) - lo;
                const char a = static_cast<char>(word[lo] | kCaseBit);
                const char b = static_cast<char>(word[lo + distance] | kCaseBit);
                const std::size_t pairs = pairBlocks(a, b, distance);
                const std::size_t rareness = rarer(word[r]) + rarer(word[j]);
                if (pairs < bestHeld || (pairs == bestHeld && rareness > bestRareness)) {
                    bestHeld = pairs;
                    bestRareness = rareness;
                    first_ = a;
                    second_ = b;
                    distance_ = distance;
                }
            }
        }
    }
    if (rarer(second_) != rarer(first_)) secondRarer_ = rarer(second_) > rarer(first_);
}

// The first position at or after from where a line may need a closer look:
// the byte at offset_ of a possible occurrence of the word, a byte of 0xC0
// and up, or with kEnds the first byte of a possible end line. size when
// there is none. Without kEnds (from need not be a line start then), only
// the AVX2 search leaves the end lines out; the others look for them all the
// same, which takes the same lines.
template <bool kFromHigh, bool kEnds>
std::size_t LineFinder::firstHit(const char* data, std::size_t from, std::size_t size) const {
    // The line at from: an end line begins there with no line feed before it.
    if (kEnds && size - from >= 2 && data[from] == 'e' && data[from + 1] == 'o') return from;
    std::size_t p = from;
#if defined(__x86_64__)
    if (lineFinderUsesAvx2) {
        if constexpr (kEnds) {
            return firstHitAvx2<kFromHigh, true>(data, p, size, first_, second_, distance_, firstHighRows_.data(),
                                                 secondHighRows_.data());
        } else {
            return firstHitFilteredAvx2<kFromHigh>(data, p, size, first_, second_, distance_,
                                                   firstHighRows_.data(), secondHighRows_.data(), secondRarer_, counts_);
        }
    }
    // Without AVX2, any byte of 0x80 and up stands for a byte of the pair
    // that has forms there.
    const __m128i caseBits = _mm_set1_epi8(kCaseBit);
    const __m128i first = _mm_set1_epi8(first_);
    const __m128i second = _mm_set1_epi8(second_);
    const __m128i firstHighs = _mm_set1_epi8(firstHigh_);
    const __m128i secondHighs = _mm_set1_epi8(secondHigh_);
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i e = _mm_set1_epi8('e');
    const __m128i o = _mm_set1_epi8('o');
    for (; p < size; p += 16) {
        const auto load = [&](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)); };
        const __m128i here = load(p);
        const __m128i far = load(p + distance_);
        __m128i isFirst = _mm_cmpeq_epi8(_mm_or_si128(here, caseBits), first);
        __m128i isSecond = _mm_cmpeq_epi8(_mm_or_si128(far, caseBits), second);
        if constexpr (kFromHigh) {
            isFirst = _mm_or_si128(isFirst, _mm_and_si128(here, firstHighs));
            isSecond = _mm_or_si128(isSecond, _mm_and_si128(far, secondHighs));
        }
        const __m128i pair = _mm_and_si128(isFirst, isSecond);
        // Bit 7 of a byte and bit 6 moved up onto it: 0xC0 and up.
        const __m128i high = _mm_and_si128(here, _mm_slli_epi16(here, 1));
        const __m128i end = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(here, lineFeed), _mm_cmpeq_epi8(load(p + 1), e)),
                                          _mm_cmpeq_epi8(load(p + 2), o));
        // An end line is marked at its first byte, one behind its line feed.
        const std::uint32_t hits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(pair, high))) |
                                   static_cast<std::uint32_t>(_mm_movemask_epi8(end)) << 1;
        if (hits == 0) continue;
        const std::size_t at = p + static_cast<std::size_t>(__builtin_ctz(hits));
        return at < size ? at : size;
    }
    return size;
#else
    for (; p < size; ++p) {
        const char c = data[p];
        const char far = data[p + distance_];
        const bool isFirst = (c | kCaseBit) == first_ || (kFromHigh && (c & firstHigh_) != 0);
        const bool isSecond = (far | kCaseBit) == second_ || (kFromHigh && (far & secondHigh_) != 0);
        if (isFirst && isSecond) return p;
        if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0) return p;
        if (c == '\n' && data[p + 1] == 'e' && data[p + 2] == 'o') return p + 1 < size ? p + 1 : size;
    }
    return size;
#endif
}

namespace {

// The first line start in data[from, size) whose line begins with "e", a
// possible end line, from >= 1 (the line feed before from is looked at);
// size when there is none.
std::size_t firstEnd(const char* data, std::size_t from, std::size_t size) {
#if defined(__x86_64__)
    if (lineFinderUsesAvx2) return firstEndAvx2(data, from - 1, size - 1) + 1;
#endif
    const void* found = ::memmem(data + from - 1, size - from, "\ne", 2);
    return found == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
}

// Where the last line of data[from, size) begins when the scan reads it as
// the end line: "eof", with its CR dropped. npos when it does not.
std::size_t endLineAtEnd(const char* data, std::size_t from, std::size_t size) {
    std::string_view block(data + from, size - from);
    if (block.ends_with('\n')) block.remove_suffix(1);
    if (block.ends_with('\r')) block.remove_suffix(1);
    if (!block.ends_with("eof")) return std::string_view::npos;
    const std::size_t start = block.size() - 3;
    if (start != 0 && block[start - 1] != '\n') return std::string_view::npos;
    return from + start;
}

}  // namespace

LineFinder::Line LineFinder::next(const char* data, std::size_t from, std::size_t size) const {
    if (everyLine_) {
        const void* lf = from < size ? ::memchr(data + from, '\n', size - from) : nullptr;
        return {from, lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size};
    }
    if (!counts_.sampled) choosePairFromText(data + from, size - from);
    // How far from `from` lines are looked for with the end lines, as one test.
    constexpr std::size_t kNear = 512;
    const auto lineStartOf = [&](std::size_t at) {
        const void* before = ::memrchr(data + from, '\n', at - from);
        return before ? static_cast<std::size_t>(static_cast<const char*>(before) - data) + 1 : from;
    };
    std::size_t hit;
    std::size_t start = std::string_view::npos;  // where the line of hit begins, once known
    const bool filtered = lineFinderUsesAvx2 && counts_.phase != kNoFilter;
    const std::size_t lastLine = filtered ? endLineAtEnd(data, from, size) : std::string_view::npos;
    if (lastLine == std::string_view::npos) {
        hit = fromHigh_ ? firstHit<true, true>(data, from, size) : firstHit<false, true>(data, from, size);
        // The text may change (a book of names): the filters get another try
        // now and then.
        if (counts_.phase == kNoFilter && (counts_.looked += std::min(hit, size) - from) >= counts_.rest) {
            const std::size_t rest = std::min(2 * counts_.rest, kMostFilterRest);
            counts_ = {};
            counts_.rest = rest;
        }
    } else {
        // The block ends with an end line, and the scan stops there if not
        // before. The other possible end lines need a look only before a line
        // that may hold the word: where none follows, the scan ends at an end
        // line either way, having taken the same lines. Past the first bytes
        // (where lines that are close together are found at once), lines are
        // thus looked for without them, one byte of the pair alone first
        // (see firstHitFilteredAvx2), and the end lines before the line found,
        // if any, are looked for then. Once both bytes of the pair proved
        // common, the lines are looked for as above.
        const std::size_t near = std::min(lastLine, from + kNear);
        hit = fromHigh_ ? firstHit<true, true>(data, from, near) : firstHit<false, true>(data, from, near);
        if (hit >= near) {
            hit = fromHigh_ ? firstHit<true, false>(data, near, lastLine) : firstHit<false, false>(data, near, lastLine);
            if (hit >= lastLine) {
                hit = lastLine;
            } else {
                start = lineStartOf(hit);
                if (start > near) {
                    const std::size_t end = firstEnd(data, near, start);
                    if (end < start) hit = start = end;
                }
            }
        }
    }
    if (hit >= size) return {size, size};
    if (start == std::string_view::npos) start = lineStartOf(hit);
    const void* lineFeed = std::memchr(data + hit, '\n', size - hit);
    return {start, lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data) : size};
}

bool BookLines::next(std::string_view& line, std::source_location where) {
    static_assert(TextFiles::kReadSlack >= LineFinder::kSlack);
    for (;;) {
        std::string_view block = files_.buffered(channel_, where);
        // The whole lines of the block; the partial last one waits for the
        // next read, unless the file ends without a line end.
        const void* lastLineFeed = ::memrchr(block.data(), '\n', block.size());
        std::size_t whole = lastLineFeed ? static_cast<std::size_t>(static_cast<const char*>(lastLineFeed) - block.data()) + 1 : 0;
        if (whole == 0) {
            if (files_.readMore(channel_, where)) return false;
            // The end of the file: the last line, without its line end, has
            // moved to the front of the buffer.
            block = files_.buffered(channel_, where);
            // Past the last line: readLine raises the error of a file read too far.
            if (block.empty()) {
                std::string none;
                files_.readLine(channel_, none, where);
            }
            whole = block.size();
        }
        const LineFinder::Line found = finder_.next(block.data(), 0, whole);
        if (found.start == whole) {
            files_.consume(channel_, whole);
            continue;
        }
        files_.consume(channel_, found.end + 1);
        line = block.substr(found.start, found.end - found.start);
        return true;
    }
}

std::size_t verseTextStart(std::string_view line) {
    const auto digits = [&](std::size_t at) {
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
        return at;
    };
    const std::size_t chapterEnd = digits(0);
    if (chapterEnd == 0 || chapterEnd >= line.size() || line[chapterEnd] != '.') return 0;
    std::size_t at = digits(chapterEnd + 1);
    if (at == chapterEnd + 1) return 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return at;
}

}  // namespace lumavers
