/*
 * Decodes terminal input in two independent steps: bytes into characters, then characters or
 * extended keys into key strings. Utf8Decoder keeps its state between calls, so one decoder must
 * see the bytes of a stream in order.
 */
#include "console/KeyDecoder.h"

#include <array>

#include "console/Cp437.h"

namespace lumavers {

std::optional<char32_t> Utf8Decoder::feed(unsigned char byte) {
    if (byte < 0x80) {
        reset();
        return byte;
    }
    if (byte < 0xC0) {
        if (needed_ == 0) return std::nullopt;
        partial_ = (partial_ << 6) | (byte & 0x3F);
        if (--needed_ > 0) return std::nullopt;
        const char32_t c = partial_;
        // needed_ is already 0 here, so a rejected value leaves the decoder ready for the next
        // byte.
        if (c < minimum_ || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        return c;
    }
    // 0xC0 and 0xC1 can only start overlong forms; 0xF5 and up go past U+10FFFF.
    if (byte < 0xC2 || byte > 0xF4) {
        reset();
        return std::nullopt;
    }
    if (byte < 0xE0) {
        // Setting all three fields discards any unfinished sequence.
        needed_ = 1;
        partial_ = byte & 0x1F;
        minimum_ = 0x80;
    } else if (byte < 0xF0) {
        needed_ = 2;
        partial_ = byte & 0x0F;
        // E0 80 80 decodes to 0, below this minimum, and is dropped as overlong.
        minimum_ = 0x800;
    } else {
        needed_ = 3;
        partial_ = byte & 0x07;
        minimum_ = 0x10000;
    }
    return std::nullopt;
}

std::string keyForCharacter(char32_t c) {
    switch (c) {
    case 0: return {};
    case 8:
    case 127: return "\b";
    case 10:
    case 13: return "\r";
    default: break;
    }
    if (c < 32) return std::string(1, static_cast<char>(c));
    const int byte = unicodeToCp437(c);
    // The first test also catches the negative result for a character without a CP437 byte.
    if (byte < 32 || byte == 127) return {};
    return std::string(1, static_cast<char>(byte));
}

std::string keyForExtended(ExtendedKey key) {
    // In the order of ExtendedKey.
    static constexpr std::array<unsigned char, 22> kScanCodes = {
        72, 80, 75, 77, 71, 79, 73, 81, 82, 83,
        59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134,
    };
    // The braces build a two-character string; a C string would end at the NUL.
    return {'\0', static_cast<char>(kScanCodes[static_cast<std::size_t>(key)])};
}

}  // namespace lumavers
