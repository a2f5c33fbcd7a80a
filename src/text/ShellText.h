// Text between the program (CP437) and a shell (the locale's encoding): what
// the one-shot mode prints, and the arguments it reads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lumavers {

// Text between the program (CP437) and a shell (the locale's encoding).
class ShellText {
public:
    // For the LC_CTYPE locale now set: UTF-8 when its encoding is UTF-8, and
    // in the C and POSIX locales (as the screens do); else that encoding,
    // with the ASCII stand-in of a character it lacks.
    static ShellText forLocale();
    static ShellText utf8();

    // Appends a CP437 text as the shell shows it. Control positions show
    // their glyphs, as on the screen: nothing but text reaches the shell.
    void append(std::string& out, std::string_view cp437) const;
    std::string shown(std::string_view cp437) const;
    // A UTF-8 text (a message that quotes the command line) as the shell shows
    // it: as its CP437 form is shown, except that in a UTF-8 shell a character
    // that CP437 lacks and has no stand-in for stays itself, so that the
    // message names it as it was typed. A control character, a byte that is
    // not UTF-8 and the invisible marks of general punctuation (bidi
    // overrides, separators) are shown as in CP437, never passed on.
    std::string shownUtf8(std::string_view utf8) const;
    // What stops an argument from being read.
    struct Unreadable {
        std::size_t at = 0;     // where in the argument it begins
        std::string character;  // the character that CP437 lacks, as typed;
                                // empty when the byte at `at` is no character
                                // of the encoding
        char32_t code = 0;      // that character's code point
    };
    // An argument as typed, in CP437, each character as a typed key becomes
    // (appendTypedCp437: œ is oe). Nothing, with why in `why`, when it holds a
    // byte that is no character of the encoding or a character that has
    // neither a CP437 byte nor a stand-in: searched as a '?', it would find
    // what was never asked for.
    std::optional<std::string> argument(std::string_view typed, Unreadable& why) const;
    // The encoding arguments are read in ("UTF-8", "ISO-8859-15").
    const std::string& encoding() const { return encoding_; }

private:
    bool utf8_ = true;
    std::string encoding_ = "UTF-8";
    std::array<std::string, 256> bytes_{};  // what each CP437 byte becomes
};

}  // namespace lumavers
