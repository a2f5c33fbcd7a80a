// Turning what a terminal sends into the program's key strings.
//
// A key string is one CP437 character ("é" is "\x82"), or NUL followed by the
// PC scan code for an extended key ("\0H" is Up). The terminal backend reads
// characters (or, in a locale it cannot decode, raw UTF-8 bytes) and key
// codes; these functions do the translation, with no terminal involved.
#pragma once

#include <optional>
#include <string>

namespace lumavers {

// Gathers UTF-8 bytes, given one at a time, into characters.
//
// A malformed sequence (a stray continuation byte, a lead byte that cannot
// start a character, an overlong form, a surrogate, a value past U+10FFFF)
// is dropped. A sequence cut short by a new lead byte or an ASCII byte is
// dropped and the new byte is decoded on its own.
class Utf8Decoder {
public:
    // The character completed by this byte, or nothing while more bytes are
    // needed or the byte was dropped.
    std::optional<char32_t> feed(unsigned char byte);

private:
    void reset() { needed_ = 0; }

    char32_t partial_ = 0;
    char32_t minimum_ = 0;  // smallest value the sequence may encode
    int needed_ = 0;        // continuation bytes still expected
};

// The key string of a typed character or control code:
// - Enter (10 or 13) is "\r", Backspace (8 or 127) is "\b", Esc is "\x1b";
// - Ctrl-@ (0) is dropped; other control codes (Tab, Ctrl-A...) stay as they are;
// - any other character becomes its CP437 byte, and is dropped ("") when CP437
//   has none or when its byte is one of the graphic symbols in the control
//   positions (♥ is byte 3, ← is byte 27): typed, they would read as control keys.
std::string keyForCharacter(char32_t c);

// The extended keys of a PC keyboard that the program knows.
enum class ExtendedKey {
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// NUL followed by the key's scan code: Up 72, Down 80, Left 75, Right 77,
// Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83, F1-F10 59-68, F11 133,
// F12 134.
std::string keyForExtended(ExtendedKey key);

}  // namespace lumavers
