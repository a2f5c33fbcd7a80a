/*
 * Turns raw terminal bytes into key strings with a state machine fed one byte at a time. In the
 * ground state a byte is a control code, a character or part of one; Esc leaves that state, and
 * the bytes after it lead through Alt+key, CSI, SS3 or mouse handling until a final byte, an unfit
 * byte or expire() brings it back. Keys reach the caller's vector through emit(), which also
 * clears the memory of a preceding CR. The caller must call expire() when bytes stop while
 * holding() is true, or a pending Esc never comes out. The paste flag outlives single sequences
 * and is shared by the paste marks, endPaste() and reset().
 */
#include "terminal/KeyDecoder.h"

#include <array>
#include <optional>
#include <string_view>

#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

// Each continuation byte shifts in six more bits. For C3 A9, the lead leaves 3 and expects one
// byte; then 3 << 6 | 0x29 gives 233, which is é. A new lead byte overwrites all three fields, so
// a character cut short leaves nothing behind.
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
        // The value can be judged only once it is whole. E0 80 80 ends as 0, below the 0x800
        // minimum of a three-byte form, and is dropped; needed_ is already 0, so the next byte
        // starts clean.
        if (c < minimum_ || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        return c;
    }
    // 0xC0 and 0xC1 can only start overlong forms; 0xF5 and up go past U+10FFFF.
    if (byte < 0xC2 || byte > 0xF4) {
        reset();
        return std::nullopt;
    }
    if (byte < 0xE0) {
        needed_ = 1;
        partial_ = byte & 0x1F;
        minimum_ = 0x80;
    } else if (byte < 0xF0) {
        needed_ = 2;
        partial_ = byte & 0x0F;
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
    case 127: return std::string(kBackspace);
    case 10:
    case 13: return std::string(kEnter);
    default: break;
    }
    // Tab, Esc and the Ctrl+letter codes pass unchanged as one byte; they must not reach the CP437
    // conversion, which is for printable characters.
    if (c < 32) return std::string(1, static_cast<char>(c));
    std::string text;
    appendTypedCp437(text, c);
    return text;
}

// The enumerator's value is the index into the table, so a key added to ExtendedKey needs its scan
// code at the same position here.
std::string keyForExtended(ExtendedKey key) {
    // In the order of ExtendedKey.
    static constexpr std::array<char, 23> kScanCodes = {
        kScanUp,     kScanDown,   kScanLeft,       kScanRight,      kScanHome,       kScanEnd,
        kScanPageUp, kScanPageDown, kScanInsert,   kScanDelete,     kScanF1,         kScanF1 + 1,
        kScanF1 + 2, kScanF1 + 3, kScanF1 + 4,     kScanF1 + 5,     kScanF1 + 6,     kScanF1 + 7,
        kScanF1 + 8, kScanF1 + 9, kScanF11,        kScanF12,        kScanShiftTab,
    };
    // The brace list builds a string of exactly two characters, so the leading NUL counts as
    // content and does not end the string.
    return {kExtended, kScanCodes[static_cast<std::size_t>(key)]};
}

namespace {

// The PC scan codes of Alt+letter (a to z) and Alt+digit (0 to 9).
constexpr std::array<unsigned char, 26> kAltLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::array<unsigned char, 10> kAltDigits = {129, 120, 121, 122, 123, 124, 125, 126, 127, 128};

// Case is folded first, so Alt+a and Alt+A both give scan code 30. Anything but an ASCII letter or
// digit gives kUnknownKey.
std::string altKey(unsigned char c) {
    const char lower = toLowerAscii(static_cast<char>(c));
    if (lower >= 'a' && lower <= 'z') return {kExtended, static_cast<char>(kAltLetters[lower - 'a'])};
    if (c >= '0' && c <= '9') return {kExtended, static_cast<char>(kAltDigits[c - '0'])};
    return std::string(kUnknownKey);
}

// The numbers of a CSI parameter string "1;5"; empty ones are 0. Nothing when
// it holds anything but digits and semicolons (a private or intermediate byte).
std::optional<std::vector<int>> parameters(std::string_view text) {
    // Starting with one 0 keeps the list from ever being empty, so callers may use its first and
    // last elements unchecked: "" gives {0} and ";5" gives {0, 5}.
    std::vector<int> numbers(1, 0);
    for (const char c : text) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            // Testing before the multiplication bounds a number at 100000 * 10 + 9 = 1000009, so a
            // long run of digits cannot overflow the int.
            if (numbers.back() > 100000) return std::nullopt;
            numbers.back() = numbers.back() * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

}  // namespace

void KeyDecoder::emit(std::string_view key, std::vector<std::string>& keys) {
    lastWasCr_ = false;
    keys.emplace_back(key);
}

void KeyDecoder::character(char32_t c, std::vector<std::string>& keys) {
    for (const char k : keyForCharacter(c)) emit(std::string_view(&k, 1), keys);
}

void KeyDecoder::ground(unsigned char byte, std::vector<std::string>& keys) {
    if (byte == 0x1B) {
        utf8_.reset();
        state_ = State::Esc;
        alt_ = false;
        return;
    }
    if (byte < 0x80) {
        utf8_.reset();
        // Only the LF right after a CR is swallowed, and the flag is cleared with it: CR LF LF in
        // a paste gives two Enters. Outside a paste, CR LF gives two as well.
        if (byte == '\n' && pasting_ && lastWasCr_) {
            lastWasCr_ = false;
            return;
        }
        character(byte, keys);
        // This has to follow character(), because emit() clears the flag.
        lastWasCr_ = byte == '\r';
        return;
    }
    if (charset_ == Charset::Latin1) {
        // Latin-1 byte values equal their Unicode code points, so no decoding is needed.
        character(byte, keys);
        return;
    }
    if (const auto c = utf8_.feed(byte)) character(*c, keys);
}

// The state returns to Ground before the byte is decoded, so an Esc that interrupts a sequence
// starts a new one: ESC [ 1 ESC gives one kUnknownKey and then waits in State::Esc.
void KeyDecoder::abandon(unsigned char byte, std::vector<std::string>& keys) {
    state_ = State::Ground;
    emit(kUnknownKey, keys);
    ground(byte, keys);
}

void KeyDecoder::feed(unsigned char byte, std::vector<std::string>& keys) {
    switch (state_) {
    case State::Ground:
        ground(byte, keys);
        return;
    case State::Esc:
    case State::EscEsc:
        if (byte == '[' || byte == 'O') {
            // Read from state_ before the next line overwrites it.
            alt_ = state_ == State::EscEsc;
            state_ = byte == '[' ? State::Csi : State::Ss3;
            sequence_.clear();
            return;
        }
        if (state_ == State::EscEsc) {
            // Esc pressed twice, then something else: the first was Esc itself.
            emit(std::string(kEsc), keys);
            // The second Esc is still open, so the byte is decoded again as if it followed a
            // single Esc: ESC ESC a gives Esc, then Alt+A. A third Esc gives one Esc key and
            // leaves two pending.
            state_ = State::Esc;
            feed(byte, keys);
            return;
        }
        if (byte == 0x1B) {
            state_ = State::EscEsc;
            return;
        }
        if (byte >= 0x80 && charset_ == Charset::Utf8) {
            // Alt with a character beyond ASCII: take the whole character.
            utf8_.reset();
            // The decoded character is not used; the decoder only counts the bytes, so that ESC C3
            // A9 gives one kUnknownKey and no stray é.
            utf8_.feed(byte);
            if (utf8_.midCharacter()) {
                state_ = State::AltCharacter;
                return;
            }
            state_ = State::Ground;
            emit(kUnknownKey, keys);
            return;
        }
        state_ = State::Ground;
        emit(byte > 0x20 && byte < 0x7F ? altKey(byte) : std::string(kUnknownKey), keys);
        return;
    case State::AltCharacter:
        if (byte >= 0x80 && byte < 0xC0) {
            utf8_.feed(byte);
            if (utf8_.midCharacter()) return;
            state_ = State::Ground;
            emit(kUnknownKey, keys);
            return;
        }
        utf8_.reset();
        abandon(byte, keys);
        return;
    case State::Csi:
        if (byte >= 0x40 && byte <= 0x7E) {
            if (byte == '[' && sequence_.empty()) {
                state_ = State::CsiLinux;  // the Linux console's F1-F5: ESC [ [ A
                return;
            }
            // Set before finishCsi(), which may itself move on to State::Mouse.
            state_ = State::Ground;
            finishCsi(byte, keys);
            return;
        }
        // The 25th parameter byte, or a byte outside this range such as a control code, abandons
        // the sequence; what follows is then decoded as ordinary input.
        if (byte >= 0x20 && byte <= 0x3F && sequence_.size() < kMaxSequence) {
            sequence_ += static_cast<char>(byte);
            return;
        }
        abandon(byte, keys);
        return;
    case State::CsiLinux:
        if (byte >= 0x40 && byte <= 0x7E) {
            state_ = State::Ground;
            const bool function = !alt_ && byte >= 'A' && byte <= 'E';
            emit(function ? keyForExtended(static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + byte - 'A'))
                          : std::string(kUnknownKey),
                 keys);
            return;
        }
        abandon(byte, keys);
        return;
    case State::Ss3:
        if (byte >= 0x40 && byte <= 0x7E) {
            state_ = State::Ground;
            finishSs3(byte, keys);
            return;
        }
        // Some terminals put a modifier between O and the final byte, so a digit here is held as a
        // parameter and not taken as Alt+O plus a digit.
        if (((byte >= '0' && byte <= '9') || byte == ';') && sequence_.size() < kMaxSequence) {
            sequence_ += static_cast<char>(byte);
            return;
        }
        if (sequence_.empty() && !alt_) {
            // Alt+O followed by something else.
            state_ = State::Ground;
            emit(altKey('O'), keys);
            ground(byte, keys);
            return;
        }
        abandon(byte, keys);
        return;
    case State::Mouse:
        // The three bytes of an X10 mouse report are raw: button, column, row.
        if (--mouseBytes_ > 0) return;
        state_ = State::Ground;
        emit(kUnknownKey, keys);
        return;
    }
}

void KeyDecoder::finishCsi(unsigned char final, std::vector<std::string>& keys) {
    const auto numbers = parameters(sequence_);
    // Checked ahead of alt_, so the three raw bytes are consumed even after an extra Esc and do
    // not come out as typed text.
    if (final == 'M' && sequence_.empty()) {
        state_ = State::Mouse;
        mouseBytes_ = 3;
        return;
    }
    if (!numbers || alt_) {
        emit(kUnknownKey, keys);
        return;
    }
    const int first = (*numbers)[0];
    // A modifier parameter: 1 none, 2 Shift; Ctrl, Alt and the rest make another key.
    const int modifier = numbers->size() > 1 ? (*numbers)[1] : 1;
    // An omitted modifier reads as 0 and counts as none. ESC [ 1 ; 2 A is therefore Up, while ESC
    // [ 1 ; 5 A (Ctrl) gives kUnknownKey.
    const bool plain = modifier <= 1;
    const bool shiftOnly = modifier <= 2;
    std::optional<ExtendedKey> key;
    if (final == '~') {
        // A start mark inside a paste, or an end mark outside one, gives no key, so kPasteStart
        // and kPasteEnd always alternate.
        if (first == 200 || first == 201) {
            if (numbers->size() != 1) {
                emit(kUnknownKey, keys);
            } else if (first == 200 && !pasting_) {
                pasting_ = true;
                emit(kPasteStart, keys);
            } else if (first == 201 && pasting_) {
                pasting_ = false;
                emit(kPasteEnd, keys);
            }
            return;
        }
        switch (first) {
        case 1: case 7: if (shiftOnly) key = ExtendedKey::Home; break;
        case 4: case 8: if (shiftOnly) key = ExtendedKey::End; break;
        case 2: if (plain) key = ExtendedKey::Insert; break;
        case 3: if (shiftOnly) key = ExtendedKey::Delete; break;
        case 5: if (plain) key = ExtendedKey::PageUp; break;
        case 6: if (plain) key = ExtendedKey::PageDown; break;
        // The numbering skips 16 and 22, hence separate ranges: 13 gives F1 + 2 = F3, and 18 gives
        // F6 + 1 = F7. Both sums rely on F1 to F10 being consecutive in ExtendedKey.
        case 11: case 12: case 13: case 14: case 15:
            if (plain) key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + first - 11);
            break;
        case 17: case 18: case 19: case 20: case 21:
            if (plain) key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F6) + first - 17);
            break;
        case 23: if (plain) key = ExtendedKey::F11; break;
        case 24: if (plain) key = ExtendedKey::F12; break;
        default: break;
        }
    } else if (first <= 1 && numbers->size() <= 2) {
        switch (final) {
        case 'A': if (shiftOnly) key = ExtendedKey::Up; break;
        case 'B': if (shiftOnly) key = ExtendedKey::Down; break;
        case 'C': if (shiftOnly) key = ExtendedKey::Right; break;
        case 'D': if (shiftOnly) key = ExtendedKey::Left; break;
        case 'H': if (shiftOnly) key = ExtendedKey::Home; break;
        case 'F': if (shiftOnly) key = ExtendedKey::End; break;
        case 'P': case 'Q': case 'R': case 'S':
            if (plain) key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + final - 'P');
            break;
        case 'Z': if (plain && sequence_.empty()) key = ExtendedKey::ShiftTab; break;
        default: break;
        }
    }
    emit(key ? keyForExtended(*key) : std::string(kUnknownKey), keys);
}

void KeyDecoder::finishSs3(unsigned char final, std::vector<std::string>& keys) {
    if (sequence_.empty() && alt_) {
        emit(kUnknownKey, keys);
        return;
    }
    const auto numbers = parameters(sequence_);
    // The modifier is the last number, whether it stands alone or after another: "5" and "1;5"
    // both mean Ctrl. Unlike the CSI arrows, Shift is not accepted here.
    const bool plain = numbers && numbers->back() <= 1;
    std::optional<ExtendedKey> key;
    switch (final) {
    case 'A': key = ExtendedKey::Up; break;
    case 'B': key = ExtendedKey::Down; break;
    case 'C': key = ExtendedKey::Right; break;
    case 'D': key = ExtendedKey::Left; break;
    case 'H': key = ExtendedKey::Home; break;
    case 'F': key = ExtendedKey::End; break;
    case 'P': case 'Q': case 'R': case 'S':
        key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + final - 'P');
        break;
    default: break;
    }
    if (plain && !alt_) {
        if (key) {
            emit(keyForExtended(*key), keys);
            return;
        }
        // The keypad in application mode: Enter and the characters it shows.
        if (final == 'M') {
            character('\r', keys);
            return;
        }
        static constexpr std::string_view kKeypad = "*+,-./0123456789";  // j to y
        if (final >= 'j' && final <= 'y') {
            // For example, final byte 'p' is six past 'j' and gives '0'.
            character(static_cast<unsigned char>(kKeypad[final - 'j']), keys);
            return;
        }
        if (final == 'X') {
            character('=', keys);
            return;
        }
    }
    emit(kUnknownKey, keys);
}

void KeyDecoder::expire(std::vector<std::string>& keys) {
    const State was = state_;
    state_ = State::Ground;
    switch (was) {
    case State::Ground: return;
    case State::Esc: emit(std::string(kEsc), keys); return;
    case State::EscEsc:
        emit(std::string(kEsc), keys);
        emit(std::string(kEsc), keys);
        return;
    case State::Ss3:
        // ESC O followed by silence was Alt+O; with parameters already gathered it was a broken
        // sequence.
        emit(sequence_.empty() && !alt_ ? altKey('O') : std::string(kUnknownKey), keys);
        return;
    case State::Csi:
        emit(sequence_.empty() && !alt_ ? altKey('[') : std::string(kUnknownKey), keys);
        return;
    // Without this reset, a later stray continuation byte would be added to the half-gathered
    // character.
    case State::AltCharacter: utf8_.reset(); [[fallthrough]];
    default: emit(kUnknownKey, keys); return;
    }
}

void KeyDecoder::endPaste(std::vector<std::string>& keys) {
    if (!pasting_) return;
    pasting_ = false;
    emit(kPasteEnd, keys);
}

// alt_, sequence_ and mouseBytes_ may stay as they are, since each is set again on entering the
// states that read it. An end mark arriving after this gives no key.
void KeyDecoder::reset() {
    state_ = State::Ground;
    pasting_ = false;
    lastWasCr_ = false;
    utf8_.reset();
}

}  // namespace lumavers
