#include "textstore/WordMatch.h"

#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

struct Letter {
    std::string_view small;    // UTF-8 of the CP437 letter
    char bare;                 // the letter it folds to
    std::string_view capital;  // UTF-8 of its CP437 capital, "" when it has none
};

// The letters of code page 437 beyond ASCII, in small and capital forms.
constexpr Letter kLetters[] = {
    {"à", 'a', ""}, {"â", 'a', ""}, {"ä", 'a', "Ä"}, {"å", 'a', "Å"}, {"á", 'a', ""},
    {"ç", 'c', "Ç"},
    {"é", 'e', "É"}, {"è", 'e', ""}, {"ê", 'e', ""}, {"ë", 'e', ""},
    {"î", 'i', ""}, {"ï", 'i', ""}, {"ì", 'i', ""}, {"í", 'i', ""},
    {"ñ", 'n', "Ñ"},
    {"ô", 'o', ""}, {"ö", 'o', "Ö"}, {"ò", 'o', ""}, {"ó", 'o', ""},
    {"û", 'u', ""}, {"ü", 'u', "Ü"}, {"ù", 'u', ""}, {"ú", 'u', ""},
    {"ÿ", 'y', ""},
    {"æ", 0, "Æ"},  // no bare letter: folds to itself, and Æ to it
};

// Keeps the first byte alone, so a row's field must hold one letter; at throws if the conversion
// gives nothing.
char cp437Of(std::string_view utf8) { return utf8ToCp437(utf8).at(0); }

struct Tables {
    std::array<char, 256> exact{}, blind{}, caseBlind{}, capital{};
    std::array<bool, 256> word{};
};

Tables makeTables() {
    Tables t;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        t.exact[static_cast<std::size_t>(b)] = toLowerAscii(c);
        t.blind[static_cast<std::size_t>(b)] = toLowerAscii(c);
        t.caseBlind[static_cast<std::size_t>(b)] = toLowerAscii(c);
        t.capital[static_cast<std::size_t>(b)] = toUpperAscii(c);
        // Letters and digits: ASCII's, and those of code page 437 beyond it
        // (the accented Latin letters, ß and the Greek ones; not ¢ £ ¥ ₧ ƒ).
        const char32_t u = kCp437ToUnicode[static_cast<std::size_t>(b)];
        t.word[static_cast<std::size_t>(b)] = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                                              (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7) || u == 0xAA ||
                                              u == 0xBA || (u >= 0x391 && u <= 0x3C9);
    }
    const auto at = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c)); };
    for (const Letter& letter : kLetters) {
        const char small = cp437Of(letter.small);
        const char bare = letter.bare != 0 ? letter.bare : small;
        t.blind[at(small)] = bare;
        if (!letter.capital.empty()) {
            const char capital = cp437Of(letter.capital);
            t.blind[at(capital)] = bare;
            t.caseBlind[at(capital)] = small;
            t.capital[at(small)] = capital;
        }
    }
    return t;
}

const Tables& tables() {
    static const Tables t = makeTables();
    return t;
}

}  // namespace

const std::array<char, 256>& foldTable(WordMatch match) {
    switch (match) {
    case WordMatch::AccentBlind: return tables().blind;
    case WordMatch::CaseBlind: return tables().caseBlind;
    case WordMatch::Default: break;
    }
    return tables().exact;
}

bool isWordByte(char c) { return tables().word[static_cast<unsigned char>(c)]; }

void foldInto(std::string& out, std::string_view text, WordMatch match) {
    if (match == WordMatch::Default) {
        lowerInto(out, text);
        return;
    }
    const std::array<char, 256>& table = foldTable(match);
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = table[static_cast<unsigned char>(text[i])];
}

std::string folded(std::string_view text, WordMatch match) {
    std::string out;
    foldInto(out, text, match);
    return out;
}

char shownCapital(char c, WordMatch match) {
    return match != WordMatch::Default ? tables().capital[static_cast<unsigned char>(c)] : toUpperAscii(c);
}

}  // namespace lumavers
