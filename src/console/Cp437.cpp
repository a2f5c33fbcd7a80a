/*
 * Converts text between CP437 bytes and UTF-8, and folds the case of ASCII letters. Going out,
 * each byte is looked up in a table and appendUtf8 encodes the result; coming in, utf8ToCp437
 * decodes by hand and asks for the matching byte. Input that cannot be converted becomes '?', so
 * neither direction fails.
 */
#include "console/Cp437.h"

namespace lumavers {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2665 becomes E2 99 A5.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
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
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : b >= 0xC0 && b < 0xE0 ? 1 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xF0 && b < 0xF8 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!valid) {
            out += '?';
            // Only the lead byte is skipped, so C3 41 gives '?' and 41 is then decoded on its own.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        const int mapped = unicodeToCp437(c);
        out += mapped < 0 ? '?' : static_cast<char>(mapped);
    }
    return out;
}

std::string lowerCase(std::string_view text) {
    std::string out;
    lowerInto(out, text);
    return out;
}

// Overwrites out, so a caller can reuse one string's storage over many calls.
void lowerInto(std::string& out, std::string_view text) {
    out.assign(text);
    for (char& c : out) c = toLowerAscii(c);
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = toUpperAscii(c);
    return out;
}

}  // namespace lumavers
