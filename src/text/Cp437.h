// Code page 437: the byte set of every text the program shows or writes.
//
// Texts are written in the source in UTF-8 and turned into CP437 bytes at
// compile time with the literal "Désolé!"_cp437; a character that CP437 lacks
// is a compile error. Inside the program every text is a CP437 byte string.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumavers {

// The Unicode character shown for each CP437 byte. Bytes 0-31 and 127 are the
// IBM PC glyphs (3 is the heart), not control codes.
inline constexpr std::array<char32_t, 256> kCp437ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020,
    0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B,
    0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036,
    0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041,
    0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C,
    0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062,
    0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D,
    0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078,
    0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1,
    0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
    0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5,
    0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1,
    0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F,
    0x00B2, 0x25A0, 0x00A0,
};

// What each CP437 byte looks like where only ASCII can be shown.
constexpr std::array<char, 256> makeCp437ToAscii() {
    constexpr std::string_view low = " oo****.#o#????*><|!PS_|^v><L-^v";
    // Rows of 16 from byte 128 (one row split where "??!" would be a trigraph).
    constexpr std::string_view high =
        "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--?" "?!<>" "###|++++++|+++++"
        "++++-++++++++=++" "+++++++++++#####" "asGpSsutFOOd8fen" "=+><()/~o..vn2# ";
    std::array<char, 256> table{};
    for (int b = 0; b < 32; ++b) table[static_cast<std::size_t>(b)] = low[static_cast<std::size_t>(b)];
    for (int b = 32; b < 127; ++b) table[static_cast<std::size_t>(b)] = static_cast<char>(b);
    table[127] = '^';
    for (int b = 128; b < 256; ++b) table[static_cast<std::size_t>(b)] = high[static_cast<std::size_t>(b - 128)];
    return table;
}
inline constexpr std::array<char, 256> kCp437ToAscii = makeCp437ToAscii();

// The CP437 byte of a Unicode character, or -1 when CP437 has none. ASCII
// control characters map to themselves, so "\r\n" keeps its meaning.
constexpr int unicodeToCp437(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (int b = 0; b < 256; ++b) {
        if (kCp437ToUnicode[static_cast<std::size_t>(b)] == c && (b >= 0x7F || b < 0x20)) return b;
    }
    return -1;
}

namespace detail {

template <std::size_t N>
struct Utf8Text {
    char bytes[N]{};
    constexpr Utf8Text(const char (&text)[N]) { std::copy_n(text, N, bytes); }
};

// Decodes the code point starting at bytes[i]; advances i.
template <std::size_t N>
constexpr char32_t decodeUtf8(const Utf8Text<N>& t, std::size_t& i) {
    const auto b = static_cast<unsigned char>(t.bytes[i]);
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    ++i;
    for (; extra > 0; --extra, ++i) c = (c << 6) | (static_cast<unsigned char>(t.bytes[i]) & 0x3F);
    return c;
}

template <std::size_t N>
constexpr std::size_t codePointCount(const Utf8Text<N>& t) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        decodeUtf8(t, i);
        ++count;
    }
    return count;
}

void characterHasNoCp437Byte();  // never defined: reaching it at compile time is the error

template <Utf8Text T>
constexpr auto toCp437() {
    std::array<char, codePointCount(T)> out{};
    std::size_t k = 0;
    for (std::size_t i = 0; i + 1 < sizeof(T.bytes);) {
        const int b = unicodeToCp437(decodeUtf8(T, i));
        if (b < 0) characterHasNoCp437Byte();
        out[k++] = static_cast<char>(b);
    }
    return out;
}

template <Utf8Text T>
inline constexpr auto kCp437Bytes = toCp437<T>();

}  // namespace detail

// "Désolé!"_cp437 is the CP437 form of the literal, with static storage.
template <detail::Utf8Text T>
constexpr std::string_view operator""_cp437() {
    return {detail::kCp437Bytes<T>.data(), detail::kCp437Bytes<T>.size()};
}

// Run-time conversions, for the terminal backend, tools and tests.
std::string cp437ToUtf8(std::string_view cp437);
// The inverse of cp437ToUtf8 (glyphs of the control positions included).
// Characters without a CP437 byte take their stand-in (see appendCp437), or
// '?' when they have none; so does each byte that decodeUtf8At does not take
// (a malformed sequence, an overlong form, a surrogate).
std::string utf8ToCp437(std::string_view utf8);

// The ASCII stand-in of a character that CP437 lacks: "oe" for œ, "'" for ’,
// "A" for À, "-" for —, "..." for …; empty when there is none.
std::string_view cp437StandIn(char32_t c);
// Appends c as CP437: ASCII as it is, else its CP437 byte, else its stand-in.
// The graphic symbols in CP437's control positions (♥, •, ¶, §...) count as
// missing, so converted text never gains a control byte. Returns false,
// appending nothing, when c has neither byte nor stand-in.
bool appendCp437(std::string& out, char32_t c);
// The same for a character the user typed (a key, an argument): a sign whose
// stand-in is spelt in letters (€ is EUR, ™ TM, © (c), ® (R), × x) counts as
// missing, for a search would find those letters inside words (€ in
// "sacrificateurs"). A letter keeps its stand-in (œ is oe, ș is s), the form
// the books hold it in.
bool appendTypedCp437(std::string& out, char32_t c);

// c (at most U+10FFFF) as UTF-8 into bytes; returns how many (1-4).
constexpr int encodeUtf8(char32_t c, char* bytes) {
    if (c < 0x80) {
        bytes[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}
void appendUtf8(std::string& out, char32_t c);

// The UTF-8 sequence at text[at]: returns its length (1-4) with its character
// in c; 0 when the bytes there are not UTF-8 (a stray continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF); -1 when the text ends inside a
// sequence that is valid so far.
int decodeUtf8At(std::string_view text, std::size_t at, char32_t& c);

// The position of the first byte of 0x80 or more, text.size() when there is
// none; ASCII is passed over 32 bytes at a time.
std::size_t firstNonAscii(std::string_view text);
// How many bytes text begins with that are printable ASCII (0x20 to 0x7E),
// the same in every encoding; looked at 16 bytes at a time.
std::size_t printableAsciiRun(std::string_view text);

// How many bytes at the end of text start a UTF-8 sequence that the text ends
// inside (0 when it ends on a whole character), or -1 when text is not UTF-8.
long utf8CutAtEnd(std::string_view text);

// Text made of lines ended by CR LF, as the notebook holds it, in UTF-8: the
// line ends stay; every other byte, a CR alone and the control positions
// included, becomes the character it shows on screen (NUL a space).
std::string cp437LinesToUtf8(std::string_view cp437);
// The same, appended to out; or written at out, which has room for three
// bytes for each byte of cp437, returning how many it wrote.
void appendCp437LinesAsUtf8(std::string& out, std::string_view cp437);
std::size_t writeCp437LinesAsUtf8(char* out, std::string_view cp437);

}  // namespace lumavers
