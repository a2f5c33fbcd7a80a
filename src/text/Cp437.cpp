#include "text/Cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumavers {

namespace {

// One character and the ASCII text written in its place. No entry has an empty text, so an empty
// search result can only mean that the character is not in the table.
struct StandIn {
    char32_t character;
    // Points to a literal, so a view of it stays valid as long as the program runs.
    const char* text;
};

// Sorted by character. Latin letters with marks that CP437 lacks become their
// bare letter; typographic punctuation becomes its ASCII form.
constexpr StandIn kStandIns[] = {
    {0x00A6, "|"}, {0x00A8, "\""}, {0x00A9, "(c)"}, {0x00AE, "(R)"}, {0x00AF, "-"},
    {0x00B3, "3"}, {0x00B4, "'"}, {0x00B8, ","}, {0x00B9, "1"}, {0x00BE, "3/4"}, {0x00C0, "A"},
    {0x00C1, "A"}, {0x00C2, "A"}, {0x00C3, "A"}, {0x00C8, "E"}, {0x00CA, "E"}, {0x00CB, "E"},
    {0x00CC, "I"}, {0x00CD, "I"}, {0x00CE, "I"}, {0x00CF, "I"}, {0x00D0, "D"}, {0x00D2, "O"},
    {0x00D3, "O"}, {0x00D4, "O"}, {0x00D5, "O"}, {0x00D7, "x"}, {0x00D8, "O"}, {0x00D9, "U"},
    {0x00DA, "U"}, {0x00DB, "U"}, {0x00DD, "Y"}, {0x00DE, "Th"}, {0x00E3, "a"}, {0x00F0, "d"},
    {0x00F5, "o"}, {0x00F8, "o"}, {0x00FD, "y"}, {0x00FE, "th"}, {0x0100, "A"}, {0x0101, "a"},
    {0x0102, "A"}, {0x0103, "a"}, {0x0104, "A"}, {0x0105, "a"}, {0x0106, "C"}, {0x0107, "c"},
    {0x0108, "C"}, {0x0109, "c"}, {0x010A, "C"}, {0x010B, "c"}, {0x010C, "C"}, {0x010D, "c"},
    {0x010E, "D"}, {0x010F, "d"}, {0x0110, "D"}, {0x0111, "d"}, {0x0112, "E"}, {0x0113, "e"},
    {0x0114, "E"}, {0x0115, "e"}, {0x0116, "E"}, {0x0117, "e"}, {0x0118, "E"}, {0x0119, "e"},
    {0x011A, "E"}, {0x011B, "e"}, {0x011C, "G"}, {0x011D, "g"}, {0x011E, "G"}, {0x011F, "g"},
    {0x0120, "G"}, {0x0121, "g"}, {0x0122, "G"}, {0x0123, "g"}, {0x0124, "H"}, {0x0125, "h"},
    {0x0126, "H"}, {0x0127, "h"}, {0x0128, "I"}, {0x0129, "i"}, {0x012A, "I"}, {0x012B, "i"},
    {0x012C, "I"}, {0x012D, "i"}, {0x012E, "I"}, {0x012F, "i"}, {0x0130, "I"}, {0x0131, "i"},
    {0x0132, "IJ"}, {0x0133, "ij"}, {0x0134, "J"}, {0x0135, "j"}, {0x0136, "K"}, {0x0137, "k"},
    {0x0138, "k"}, {0x0139, "L"}, {0x013A, "l"}, {0x013B, "L"}, {0x013C, "l"}, {0x013D, "L"},
    {0x013E, "l"}, {0x013F, "L"}, {0x0140, "l"}, {0x0141, "L"}, {0x0142, "l"}, {0x0143, "N"},
    {0x0144, "n"}, {0x0145, "N"}, {0x0146, "n"}, {0x0147, "N"}, {0x0148, "n"}, {0x0149, "'n"},
    {0x014A, "N"}, {0x014B, "n"}, {0x014C, "O"}, {0x014D, "o"}, {0x014E, "O"}, {0x014F, "o"},
    {0x0150, "O"}, {0x0151, "o"}, {0x0152, "OE"}, {0x0153, "oe"}, {0x0154, "R"}, {0x0155, "r"},
    {0x0156, "R"}, {0x0157, "r"}, {0x0158, "R"}, {0x0159, "r"}, {0x015A, "S"}, {0x015B, "s"},
    {0x015C, "S"}, {0x015D, "s"}, {0x015E, "S"}, {0x015F, "s"}, {0x0160, "S"}, {0x0161, "s"},
    {0x0162, "T"}, {0x0163, "t"}, {0x0164, "T"}, {0x0165, "t"}, {0x0166, "T"}, {0x0167, "t"},
    {0x0168, "U"}, {0x0169, "u"}, {0x016A, "U"}, {0x016B, "u"}, {0x016C, "U"}, {0x016D, "u"},
    {0x016E, "U"}, {0x016F, "u"}, {0x0170, "U"}, {0x0171, "u"}, {0x0172, "U"}, {0x0173, "u"},
    {0x0174, "W"}, {0x0175, "w"}, {0x0176, "Y"}, {0x0177, "y"}, {0x0178, "Y"}, {0x0179, "Z"},
    {0x017A, "z"}, {0x017B, "Z"}, {0x017C, "z"}, {0x017D, "Z"}, {0x017E, "z"}, {0x017F, "s"},
    {0x0180, "b"}, {0x0189, "D"}, {0x018A, "D"}, {0x0197, "I"}, {0x019A, "l"}, {0x01A0, "O"},
    {0x01A1, "o"}, {0x01AF, "U"}, {0x01B0, "u"}, {0x01B5, "Z"}, {0x01B6, "z"}, {0x01CD, "A"},
    {0x01CE, "a"}, {0x01CF, "I"}, {0x01D0, "i"}, {0x01D1, "O"}, {0x01D2, "o"}, {0x01D3, "U"},
    {0x01D4, "u"}, {0x01D5, "U"}, {0x01D6, "u"}, {0x01D7, "U"}, {0x01D8, "u"}, {0x01D9, "U"},
    {0x01DA, "u"}, {0x01DB, "U"}, {0x01DC, "u"}, {0x01DE, "A"}, {0x01DF, "a"}, {0x01E0, "A"},
    {0x01E1, "a"}, {0x01E4, "G"}, {0x01E5, "g"}, {0x01E6, "G"}, {0x01E7, "g"}, {0x01E8, "K"},
    {0x01E9, "k"}, {0x01EA, "O"}, {0x01EB, "o"}, {0x01EC, "O"}, {0x01ED, "o"}, {0x01F0, "j"},
    {0x01F4, "G"}, {0x01F5, "g"}, {0x01F8, "N"}, {0x01F9, "n"}, {0x01FA, "A"}, {0x01FB, "a"},
    {0x0200, "A"}, {0x0201, "a"}, {0x0202, "A"}, {0x0203, "a"}, {0x0204, "E"}, {0x0205, "e"},
    {0x0206, "E"}, {0x0207, "e"}, {0x0208, "I"}, {0x0209, "i"}, {0x020A, "I"}, {0x020B, "i"},
    {0x020C, "O"}, {0x020D, "o"}, {0x020E, "O"}, {0x020F, "o"}, {0x0210, "R"}, {0x0211, "r"},
    {0x0212, "R"}, {0x0213, "r"}, {0x0214, "U"}, {0x0215, "u"}, {0x0216, "U"}, {0x0217, "u"},
    {0x0218, "S"}, {0x0219, "s"}, {0x021A, "T"}, {0x021B, "t"}, {0x021E, "H"}, {0x021F, "h"},
    {0x0226, "A"}, {0x0227, "a"}, {0x0228, "E"}, {0x0229, "e"}, {0x022A, "O"}, {0x022B, "o"},
    {0x022C, "O"}, {0x022D, "o"}, {0x022E, "O"}, {0x022F, "o"}, {0x0230, "O"}, {0x0231, "o"},
    {0x0232, "Y"}, {0x0233, "y"}, {0x0237, "j"}, {0x02B9, "'"}, {0x02BC, "'"}, {0x02C6, "^"},
    {0x02DC, "~"}, {0x1E00, "A"}, {0x1E01, "a"}, {0x1E02, "B"}, {0x1E03, "b"}, {0x1E04, "B"},
    {0x1E05, "b"}, {0x1E06, "B"}, {0x1E07, "b"}, {0x1E08, "C"}, {0x1E09, "c"}, {0x1E0A, "D"},
    {0x1E0B, "d"}, {0x1E0C, "D"}, {0x1E0D, "d"}, {0x1E0E, "D"}, {0x1E0F, "d"}, {0x1E10, "D"},
    {0x1E11, "d"}, {0x1E12, "D"}, {0x1E13, "d"}, {0x1E14, "E"}, {0x1E15, "e"}, {0x1E16, "E"},
    {0x1E17, "e"}, {0x1E18, "E"}, {0x1E19, "e"}, {0x1E1A, "E"}, {0x1E1B, "e"}, {0x1E1C, "E"},
    {0x1E1D, "e"}, {0x1E1E, "F"}, {0x1E1F, "f"}, {0x1E20, "G"}, {0x1E21, "g"}, {0x1E22, "H"},
    {0x1E23, "h"}, {0x1E24, "H"}, {0x1E25, "h"}, {0x1E26, "H"}, {0x1E27, "h"}, {0x1E28, "H"},
    {0x1E29, "h"}, {0x1E2A, "H"}, {0x1E2B, "h"}, {0x1E2C, "I"}, {0x1E2D, "i"}, {0x1E2E, "I"},
    {0x1E2F, "i"}, {0x1E30, "K"}, {0x1E31, "k"}, {0x1E32, "K"}, {0x1E33, "k"}, {0x1E34, "K"},
    {0x1E35, "k"}, {0x1E36, "L"}, {0x1E37, "l"}, {0x1E38, "L"}, {0x1E39, "l"}, {0x1E3A, "L"},
    {0x1E3B, "l"}, {0x1E3C, "L"}, {0x1E3D, "l"}, {0x1E3E, "M"}, {0x1E3F, "m"}, {0x1E40, "M"},
    {0x1E41, "m"}, {0x1E42, "M"}, {0x1E43, "m"}, {0x1E44, "N"}, {0x1E45, "n"}, {0x1E46, "N"},
    {0x1E47, "n"}, {0x1E48, "N"}, {0x1E49, "n"}, {0x1E4A, "N"}, {0x1E4B, "n"}, {0x1E4C, "O"},
    {0x1E4D, "o"}, {0x1E4E, "O"}, {0x1E4F, "o"}, {0x1E50, "O"}, {0x1E51, "o"}, {0x1E52, "O"},
    {0x1E53, "o"}, {0x1E54, "P"}, {0x1E55, "p"}, {0x1E56, "P"}, {0x1E57, "p"}, {0x1E58, "R"},
    {0x1E59, "r"}, {0x1E5A, "R"}, {0x1E5B, "r"}, {0x1E5C, "R"}, {0x1E5D, "r"}, {0x1E5E, "R"},
    {0x1E5F, "r"}, {0x1E60, "S"}, {0x1E61, "s"}, {0x1E62, "S"}, {0x1E63, "s"}, {0x1E64, "S"},
    {0x1E65, "s"}, {0x1E66, "S"}, {0x1E67, "s"}, {0x1E68, "S"}, {0x1E69, "s"}, {0x1E6A, "T"},
    {0x1E6B, "t"}, {0x1E6C, "T"}, {0x1E6D, "t"}, {0x1E6E, "T"}, {0x1E6F, "t"}, {0x1E70, "T"},
    {0x1E71, "t"}, {0x1E72, "U"}, {0x1E73, "u"}, {0x1E74, "U"}, {0x1E75, "u"}, {0x1E76, "U"},
    {0x1E77, "u"}, {0x1E78, "U"}, {0x1E79, "u"}, {0x1E7A, "U"}, {0x1E7B, "u"}, {0x1E7C, "V"},
    {0x1E7D, "v"}, {0x1E7E, "V"}, {0x1E7F, "v"}, {0x1E80, "W"}, {0x1E81, "w"}, {0x1E82, "W"},
    {0x1E83, "w"}, {0x1E84, "W"}, {0x1E85, "w"}, {0x1E86, "W"}, {0x1E87, "w"}, {0x1E88, "W"},
    {0x1E89, "w"}, {0x1E8A, "X"}, {0x1E8B, "x"}, {0x1E8C, "X"}, {0x1E8D, "x"}, {0x1E8E, "Y"},
    {0x1E8F, "y"}, {0x1E90, "Z"}, {0x1E91, "z"}, {0x1E92, "Z"}, {0x1E93, "z"}, {0x1E94, "Z"},
    {0x1E95, "z"}, {0x1E96, "h"}, {0x1E97, "t"}, {0x1E98, "w"}, {0x1E99, "y"}, {0x1E9E, "SS"},
    {0x1EA0, "A"}, {0x1EA1, "a"}, {0x1EA2, "A"}, {0x1EA3, "a"}, {0x1EA4, "A"}, {0x1EA5, "a"},
    {0x1EA6, "A"}, {0x1EA7, "a"}, {0x1EA8, "A"}, {0x1EA9, "a"}, {0x1EAA, "A"}, {0x1EAB, "a"},
    {0x1EAC, "A"}, {0x1EAD, "a"}, {0x1EAE, "A"}, {0x1EAF, "a"}, {0x1EB0, "A"}, {0x1EB1, "a"},
    {0x1EB2, "A"}, {0x1EB3, "a"}, {0x1EB4, "A"}, {0x1EB5, "a"}, {0x1EB6, "A"}, {0x1EB7, "a"},
    {0x1EB8, "E"}, {0x1EB9, "e"}, {0x1EBA, "E"}, {0x1EBB, "e"}, {0x1EBC, "E"}, {0x1EBD, "e"},
    {0x1EBE, "E"}, {0x1EBF, "e"}, {0x1EC0, "E"}, {0x1EC1, "e"}, {0x1EC2, "E"}, {0x1EC3, "e"},
    {0x1EC4, "E"}, {0x1EC5, "e"}, {0x1EC6, "E"}, {0x1EC7, "e"}, {0x1EC8, "I"}, {0x1EC9, "i"},
    {0x1ECA, "I"}, {0x1ECB, "i"}, {0x1ECC, "O"}, {0x1ECD, "o"}, {0x1ECE, "O"}, {0x1ECF, "o"},
    {0x1ED0, "O"}, {0x1ED1, "o"}, {0x1ED2, "O"}, {0x1ED3, "o"}, {0x1ED4, "O"}, {0x1ED5, "o"},
    {0x1ED6, "O"}, {0x1ED7, "o"}, {0x1ED8, "O"}, {0x1ED9, "o"}, {0x1EDA, "O"}, {0x1EDB, "o"},
    {0x1EDC, "O"}, {0x1EDD, "o"}, {0x1EDE, "O"}, {0x1EDF, "o"}, {0x1EE0, "O"}, {0x1EE1, "o"},
    {0x1EE2, "O"}, {0x1EE3, "o"}, {0x1EE4, "U"}, {0x1EE5, "u"}, {0x1EE6, "U"}, {0x1EE7, "u"},
    {0x1EE8, "U"}, {0x1EE9, "u"}, {0x1EEA, "U"}, {0x1EEB, "u"}, {0x1EEC, "U"}, {0x1EED, "u"},
    {0x1EEE, "U"}, {0x1EEF, "u"}, {0x1EF0, "U"}, {0x1EF1, "u"}, {0x1EF2, "Y"}, {0x1EF3, "y"},
    {0x1EF4, "Y"}, {0x1EF5, "y"}, {0x1EF6, "Y"}, {0x1EF7, "y"}, {0x1EF8, "Y"}, {0x1EF9, "y"},
    {0x2000, " "}, {0x2001, " "}, {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "},
    {0x2006, " "}, {0x2007, " "}, {0x2008, " "}, {0x2009, " "}, {0x200A, " "}, {0x2010, "-"},
    {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2018, "'"},
    {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},
    {0x201F, "\""}, {0x2020, "+"}, {0x2021, "+"}, {0x2022, "*"}, {0x2026, "..."}, {0x202F, " "},
    {0x2030, "%"}, {0x2032, "'"}, {0x2033, "\""}, {0x2039, "<"}, {0x203A, ">"}, {0x2043, "-"},
    {0x205F, " "}, {0x20AC, "EUR"}, {0x2122, "TM"}, {0x2212, "-"}, {0x3000, " "},
};

}  // namespace

// A binary search, so a new entry must go in at its sorted place or it, and others, may not be
// found.
std::string_view cp437StandIn(char32_t c) {
    const auto* it = std::lower_bound(std::begin(kStandIns), std::end(kStandIns), c,
                                      [](const StandIn& s, char32_t key) { return s.character < key; });
    // lower_bound gives the first entry not below c, which need not be c itself: 0x00C4 has no
    // entry and lands on 0x00C8, so the character is compared before its text is used.
    if (it == std::end(kStandIns) || it->character != c) return {};
    return it->text;
}

// Tries the three forms in order of fidelity. Control characters below 0x20 count as ASCII here
// and go through unchanged.
bool appendCp437(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return true;
    }
    const int byte = unicodeToCp437(c);
    if (byte >= 0x80) {
        out += static_cast<char>(byte);
        return true;
    }
    const std::string_view standIn = cp437StandIn(c);
    out += standIn;
    return !standIn.empty();
}

// Only decides whether to refuse c; what is appended, and the result otherwise, come from
// appendCp437.
bool appendTypedCp437(std::string& out, char32_t c) {
    // The letters of the table: Latin-1's (less × and ÷), Latin Extended-A
    // and -B, Latin Extended Additional.
    const bool letter = (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF);
    if (!letter && unicodeToCp437(c) < 0) {
        for (const char s : cp437StandIn(c)) {
            if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) return false;
        }
    }
    return appendCp437(out, c);
}

void appendUtf8(std::string& out, char32_t c) {
    // Four bytes is the longest form encodeUtf8 writes. Those past the returned length stay unset
    // and are not appended.
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(encodeUtf8(c, bytes)));
}

// The caller must keep at below text.size(), since the first byte is read unchecked. On 0 or -1, c
// may hold a half-built value and must not be used.
int decodeUtf8At(std::string_view text, std::size_t at, char32_t& c) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    int length;
    char32_t least;  // the smallest character of that length: below it is overlong
    // The first byte gives the length and the top bits of the character. 0xC0 and 0xC1 could only
    // start overlong forms, and 0xF5 and up only values beyond U+10FFFF, so they are refused here
    // along with stray continuation bytes. C3 A9 starts with c = 3, and the loop makes it (3 << 6)
    // | 0x29 = 0xE9.
    if (b >= 0xC2 && b <= 0xDF) length = 2, least = 0x80, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) length = 3, least = 0x800, c = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) length = 4, least = 0x10000, c = b & 0x07;
    else return 0;
    for (int k = 1; k < length; ++k) {
        // Checked before each read, so the text is never read past its end. A wrong byte met
        // earlier has already returned 0, which keeps a cut sequence apart from a broken one.
        if (at + static_cast<std::size_t>(k) >= text.size()) return -1;
        const auto cb = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((cb & 0xC0) != 0x80) return 0;
        c = (c << 6) | (cb & 0x3F);
    }
    // Some bad values show only once all bits are together: E0 80 80 gives 0, below 0x800; ED A0
    // 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
    return length;
}

// Narrows down in steps: the 32-byte loop only learns that a block holds such a byte, and the
// smaller steps after it find which one.
std::size_t firstNonAscii(std::string_view text) {
    std::size_t i = 0;
    const char* const data = text.data();
#if defined(__SSE2__)
    // A byte of 0x80 or more is one whose top bit is set: movemask gathers
    // those bits.
    for (; i + 32 <= text.size(); i += 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
        // Leaves i at the start of the block, so the 16-byte loop looks at it again and returns
        // the exact place.
        if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0) break;
    }
    for (; i + 16 <= text.size(); i += 16) {
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))));
        // Bit k of the mask stands for byte i + k, so the count of trailing zeros is the distance
        // to the first hit. The test for 0 comes first because __builtin_ctz is undefined for 0.
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
    // The last bytes of a text of 16 or more: its last 16, the first of them
    // already looked at.
    if (i < text.size() && text.size() >= 16) {
        // Reading 16 bytes from i would pass the end, so the block is moved back. The shift drops
        // the i - block bytes already seen, 1 to 15 of them. For 40 bytes, i is 32, block 24 and
        // the shift 8; a hit at byte 35 is bit 11, becomes bit 3, and gives 32 + 3.
        const std::size_t block = text.size() - 16;
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block)))) >>
                          (i - block);
        return mask == 0 ? text.size() : i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#else
    // Without SSE2, eight bytes are tested at once through their top bits. The memcpy allows any
    // alignment, and the byte order does not matter because a hit only stops the loop; the byte
    // loop below finds its place.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t block;
        std::memcpy(&block, data + i, 8);
        if (block & 0x8080808080808080ULL) break;
    }
#endif
    while (i < text.size() && static_cast<unsigned char>(data[i]) < 0x80) ++i;
    return i;
}

#if defined(__SSE2__)
namespace {

// The bytes of 16 at data that are not printable ASCII, one bit each: a byte
// below 0x20 or of 0x80 and up (both below 0x20 when signed), or 0x7F.
unsigned notPrintable(const char* data) {
    // An unaligned load, so data may point anywhere, but all 16 bytes from there must be readable.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i other =
        _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
    // Byte k sets bit k and the bits above 15 stay 0, so callers may shift bytes out at the bottom
    // and zeros come in at the top.
    return static_cast<unsigned>(_mm_movemask_epi8(other));
}

}  // namespace
#endif

// Works like firstNonAscii, but control characters and 0x7F end the run too. The byte loop, for
// texts under 16 bytes or without SSE2, works with signed and unsigned char alike: a byte of 0x80
// and up fails the lower bound in one case and the upper in the other.
std::size_t printableAsciiRun(std::string_view text) {
    std::size_t i = 0;
    const char* const data = text.data();
#if defined(__SSE2__)
    for (; i + 16 <= text.size(); i += 16) {
        const unsigned mask = notPrintable(data + i);
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
    // The last bytes of a text of 16 or more: its last 16, the first of them
    // already looked at.
    if (i < text.size() && text.size() >= 16) {
        // For 20 bytes, i is 16 and block 4, so the shift by 12 leaves the bits of the last four
        // bytes only.
        const std::size_t block = text.size() - 16;
        const unsigned mask = notPrintable(data + block) >> (i - block);
        return mask == 0 ? text.size() : i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    while (i < text.size() && data[i] >= 0x20 && data[i] < 0x7F) ++i;
    return i;
}

// Goes from one non-ASCII sequence to the next, left to right, so a malformed one anywhere before
// the end gives -1 even if the text is also cut. For "ab" followed by C3 alone, i is 2 and the
// result is 3 - 2 = 1.
long utf8CutAtEnd(std::string_view text) {
    for (std::size_t i = firstNonAscii(text); i < text.size(); i += firstNonAscii(text.substr(i))) {
        char32_t c;
        const int length = decodeUtf8At(text, i, c);
        if (length == 0) return -1;
        if (length < 0) return static_cast<long>(text.size() - i);
        // Lands just past the sequence, at most at text.size(), where substr is still allowed and
        // gives an empty view; the loop's own step then passes over the ASCII that follows.
        i += static_cast<std::size_t>(length);
    }
    return 0;
}

namespace {

// Each CP437 byte's character as UTF-8, so a conversion copies bytes instead
// of encoding.
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    // From 1 to 3, since no character in the CP437 table is above 0xFFFF. The room of three bytes
    // for each byte of input rests on this.
    int length = 0;
};
// Built at compile time, so the table costs nothing at start and is ready before any other static
// is set up.
constexpr std::array<Utf8Bytes, 256> kCp437AsUtf8 = [] {
    std::array<Utf8Bytes, 256> table{};
    for (std::size_t b = 0; b < 256; ++b) table[b].length = encodeUtf8(kCp437ToUnicode[b], table[b].bytes.data());
    return table;
}();

}  // namespace

// Each turn of the outer loop copies a run of printable ASCII, then handles the one byte, or CR LF
// pair, that ended it. out must not overlap cp437, and bytes of out past the returned count may
// have been written over.
std::size_t writeCp437LinesAsUtf8(char* const out, std::string_view cp437) {
    char* to = out;
    const char* from = cp437.data();
    const char* const end = from + cp437.size();
    while (from < end) {
#if defined(__SSE2__)
        // Printable ASCII, most of any text, is copied 16 bytes at a time: a
        // byte below 0x20 or of 0x80 and up (both below 0x20 when signed), or
        // 0x7F, ends the run. The room for three bytes each leaves space for
        // the 16 stored.
        while (end - from >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const unsigned mask = notPrintable(from);
            // Stores all 16 bytes before the run's length is used. Those past the run are wrong
            // for UTF-8, but to moves on by run only, so they are overwritten next or lie past the
            // returned count.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
            const std::size_t run = mask == 0 ? 16 : static_cast<std::size_t>(__builtin_ctz(mask));
            from += run;
            to += run;
            if (mask != 0) break;
        }
        // Fewer than 16 bytes left of a text of 16 or more: its last 16 are
        // looked at, the first of them already done, and the run copied.
        if (end - from < 16 && cp437.size() >= 16) {
            // The shift drops the bytes already done, 12 of 16 when 4 are left. With none left it
            // shifts by 16, the mask becomes 0 and nothing is copied. Only run bytes are copied,
            // for 16 could pass the end of the input.
            const auto left = static_cast<std::size_t>(end - from);
            const unsigned mask = notPrintable(end - 16) >> (16 - left);
            const std::size_t run = mask == 0 ? left : static_cast<std::size_t>(__builtin_ctz(mask));
            std::memcpy(to, from, run);
            from += run;
            to += run;
        }
        // The runs above may have used up the text, and the read below would then pass its end.
        if (from == end) break;
#endif
        const auto b = static_cast<unsigned char>(*from);
        // With SSE2 this is reached only for texts under 16 bytes, since in longer ones the runs
        // above have taken all printable bytes up to here.
        if (b >= 0x20 && b < 0x7F) {
            *to++ = static_cast<char>(b);
        } else if (b == '\r' && from + 1 < end && from[1] == '\n') {
            *to++ = '\r';
            *to++ = '\n';
            // Skips the CR; the step at the end of the loop skips the LF.
            ++from;
        } else {
            // A CR or LF outside a pair comes here and is written as its glyph: CR, byte 13, as
            // 0x266A, and LF, byte 10, as 0x25D9.
            const Utf8Bytes& u = kCp437AsUtf8[b];
            for (int k = 0; k < u.length; ++k) *to++ = u.bytes[static_cast<std::size_t>(k)];
        }
        ++from;
    }
    return static_cast<std::size_t>(to - out);
}

void appendCp437LinesAsUtf8(std::string& out, std::string_view cp437) {
    const std::size_t start = out.size();
    // Grows out to the worst case so the writer needs no checks, then cuts it to what was written:
    // byte 0x82 takes three bytes of room and two stay. cp437 must not be a view into out, which
    // may move its storage here.
    out.resize(start + cp437.size() * 3);
    out.resize(start + writeCp437LinesAsUtf8(out.data() + start, cp437));
}

std::string cp437LinesToUtf8(std::string_view cp437) {
    std::string out;
    appendCp437LinesAsUtf8(out, cp437);
    return out;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    // A first guess, not a limit: box-drawing characters take three bytes each, and the string
    // grows when needed.
    out.reserve(cp437.size() * 2);
    for (char ch : cp437) {
        const auto b = static_cast<unsigned char>(ch);
        // Keep line ends readable; every other byte shows as its glyph.
        if (b == '\r' || b == '\n') out += ch;
        else appendUtf8(out, kCp437ToUnicode[b]);
    }
    return out;
}

std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const int length = decodeUtf8At(utf8, i, c);
        if (length <= 0) {
            out += '?';
            // Moves on by one byte only, so a good character right after a bad byte is still
            // found. A text ending in E2 82 gives two '?': the first byte is cut short, the second
            // is a stray continuation byte.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        // The glyphs of the control positions come back as their bytes, so that
        // cp437ToUtf8 and utf8ToCp437 undo each other.
        if (const int byte = unicodeToCp437(c); byte >= 0) out += static_cast<char>(byte);
        else if (!appendCp437(out, c)) out += '?';
    }
    return out;
}

}  // namespace lumavers
