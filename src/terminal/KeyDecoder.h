// Turning what a terminal sends into the program's key strings (Keys.h).
//
// The terminal backend reads raw bytes and hands them to a KeyDecoder;
// everything from the bytes to the keys happens here, with no terminal
// involved.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Keys.h"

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
    // Bytes of a character have come and more are expected.
    bool midCharacter() const { return needed_ > 0; }
    void reset() { needed_ = 0; }

private:
    char32_t partial_ = 0;
    char32_t minimum_ = 0;  // smallest value the sequence may encode
    int needed_ = 0;        // continuation bytes still expected
};

// The keys of a typed character or control code, as one string whose every
// character is one key:
// - Enter (10 or 13) is "\r", Backspace (8 or 127) is "\b", Esc is "\x1b";
// - Ctrl-@ (0) is dropped; other control codes (Tab, Ctrl-A...) stay as they are;
// - any other character becomes its CP437 byte; one that CP437 lacks becomes
//   its stand-in ("oe" for œ: two keys, "'" for ’), and is dropped ("") when it
//   has none, or one spelt in letters for a sign (€, ™: see appendTypedCp437).
//   The graphic symbols in the control positions count as missing:
//   typed, they would read as control keys (♥ is byte 3, ← is byte 27).
std::string keyForCharacter(char32_t c);

// The extended keys of a PC keyboard that the program knows.
enum class ExtendedKey {
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, ShiftTab,
};

// NUL followed by the key's PC scan code.
std::string keyForExtended(ExtendedKey key);

// Decodes the byte stream of a terminal keyboard into key strings: characters
// (UTF-8, or Latin-1 where the locale says so), control codes, and escape
// sequences (CSI and SS3 keys, Alt+key, mouse reports, bracketed paste).
//
// Every byte is either part of a key or dropped (an invalid UTF-8 byte), and a
// sequence never holds more than a few dozen bytes, so whatever came before,
// a plain key that follows comes out within a bounded number of bytes. An
// escape sequence the decoder does not know is consumed whole and gives one
// kUnknownKey, never Esc. Alt+letter gives the PC Alt scan code of the letter.
//
// A lone Esc cannot be told from the start of a sequence until time passes:
// while holding() is true the backend waits for the escape delay and, if no
// byte came, calls expire().
class KeyDecoder {
public:
    enum class Charset { Utf8, Latin1 };
    explicit KeyDecoder(Charset charset = Charset::Utf8) : charset_(charset) {}

    // Takes one byte; appends the keys it completes.
    void feed(unsigned char byte, std::vector<std::string>& keys);
    // An escape sequence (or a lone Esc) has begun and is not finished.
    bool holding() const { return state_ != State::Ground; }
    // The escape delay passed with no byte: a lone Esc becomes the Esc key,
    // an unfinished sequence one kUnknownKey.
    void expire(std::vector<std::string>& keys);
    // Between the start and the end mark of a bracketed paste. The keys of the
    // pasted text come out as typed keys between kPasteStart and kPasteEnd; a
    // CR LF pair inside a paste is one Enter.
    bool pasting() const { return pasting_; }
    // Ends a paste whose end mark never came (the terminal went quiet): gives
    // kPasteEnd.
    void endPaste(std::vector<std::string>& keys);
    // Forgets all it holds, a paste included: the waiting keys were dropped.
    void reset();

private:
    enum class State { Ground, Esc, EscEsc, Csi, CsiLinux, Ss3, Mouse, AltCharacter };

    void ground(unsigned char byte, std::vector<std::string>& keys);
    void character(char32_t c, std::vector<std::string>& keys);
    void emit(std::string_view key, std::vector<std::string>& keys);
    void finishCsi(unsigned char final, std::vector<std::string>& keys);
    void finishSs3(unsigned char final, std::vector<std::string>& keys);
    // Gives kUnknownKey for the sequence so far, then decodes `byte` afresh.
    void abandon(unsigned char byte, std::vector<std::string>& keys);

    static constexpr std::size_t kMaxSequence = 24;  // parameter bytes of one sequence

    Charset charset_;
    State state_ = State::Ground;
    bool alt_ = false;         // the sequence came after an extra Esc (Alt+key)
    bool pasting_ = false;
    bool lastWasCr_ = false;   // inside a paste: LF right after CR is the same line break
    int mouseBytes_ = 0;       // bytes of an X10 mouse report still to come
    std::string sequence_;     // parameter and intermediate bytes of a CSI or SS3 sequence
    Utf8Decoder utf8_;
};

}  // namespace lumavers
