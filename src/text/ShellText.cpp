/*
 * Carries text between the program's CP437 and the shell's encoding. The factories fill a table
 * with the string for each of the 256 bytes, and output is a lookup in it. Arguments go the other
 * way, decoded as UTF-8 or by the C library. That second decoder follows the locale in force at
 * the call, so the locale must still be the one forLocale saw.
 */
#include "text/ShellText.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <initializer_list>

#include "text/Cp437.h"

namespace lumavers {

namespace {

// A null codeset counts as a match, which leads forLocale to UTF-8.
bool codesetIs(std::initializer_list<const char*> names) {
    const char* codeset = nl_langinfo(CODESET);
    for (const char* name : names) {
        if (codeset == nullptr || std::strcmp(codeset, name) == 0) return true;
    }
    return false;
}

}  // namespace

ShellText ShellText::utf8() {
    ShellText text;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        text.bytes_[static_cast<std::size_t>(b)] = cp437ToUtf8({&c, 1});
    }
    return text;
}

ShellText ShellText::forLocale() {
    if (codesetIs({"UTF-8", "utf8", "ANSI_X3.4-1968", "ASCII", "US-ASCII"})) return utf8();
    ShellText text;
    text.utf8_ = false;
    text.encoding_ = nl_langinfo(CODESET);
    for (int b = 0; b < 256; ++b) {
        char bytes[MB_LEN_MAX];
        // A new state for each byte, since a failed conversion leaves the old one unspecified.
        std::mbstate_t state{};
        // The cast takes wchar_t values to be Unicode code points. In ISO-8859-15, byte 0x82
        // (U+00E9) becomes 0xE9, while 0xC4 (U+2500) has no form there and becomes '-'.
        const std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(kCp437ToUnicode[static_cast<std::size_t>(b)]), &state);
        text.bytes_[static_cast<std::size_t>(b)] =
            n == static_cast<std::size_t>(-1) ? std::string(1, kCp437ToAscii[static_cast<std::size_t>(b)])
                                              : std::string(bytes, n);
    }
    return text;
}

void ShellText::append(std::string& out, std::string_view cp437) const {
    while (!cp437.empty()) {
        // Printable ASCII is itself in every encoding the program writes: a
        // run of it goes in one piece.
        const std::size_t run = printableAsciiRun(cp437);
        out.append(cp437.data(), run);
        if (run == cp437.size()) break;
        out += bytes_[static_cast<unsigned char>(cp437[run])];
        cp437.remove_prefix(run + 1);
    }
}

std::string ShellText::shown(std::string_view cp437) const {
    std::string out;
    append(out, cp437);
    return out;
}

std::string ShellText::shownUtf8(std::string_view utf8) const {
    if (!utf8_) return shown(utf8ToCp437(utf8));
    std::string out, cp437;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const int length = decodeUtf8At(utf8, at, c);
        // A malformed or cut sequence is passed one byte at a time, so the loop always advances.
        const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 1;
        cp437.clear();
        // The range tests come first: they keep control characters, general punctuation, U+FEFF
        // and everything from U+FFF0 up on the CP437 path.
        const bool itself = length > 0 && c >= 0xA0 && !(c >= 0x2000 && c <= 0x206F) && c < 0xFFF0 && c != 0xFEFF &&
                            !appendCp437(cp437, c);
        if (itself) out += utf8.substr(at, n);
        else append(out, utf8ToCp437(utf8.substr(at, n)));
        at += n;
    }
    return out;
}

std::optional<std::string> ShellText::argument(std::string_view typed, Unreadable& why) const {
    std::string out;
    std::mbstate_t state{};
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t n = 0;
        char32_t c = 0;
        if (utf8_) {
            const int length = decodeUtf8At(typed, at, c);
            n = length > 0 ? static_cast<std::size_t>(length) : 0;
        } else {
            wchar_t wide = 0;
            n = std::mbrtowc(&wide, typed.data() + at, typed.size() - at, &state);
            // The error results (size_t)-1 and -2 exceed what remains, so both become 0, the mark
            // of an unreadable byte.
            if (n > typed.size() - at) n = 0;
            c = static_cast<char32_t>(wide);
        }
        if (n == 0) {
            why = Unreadable{.at = at, .character = {}, .code = 0};
            return std::nullopt;
        }
        if (!appendTypedCp437(out, c)) {
            why = Unreadable{.at = at, .character = std::string(typed.substr(at, n)), .code = c};
            return std::nullopt;
        }
        at += n;
    }
    return out;
}

}  // namespace lumavers
