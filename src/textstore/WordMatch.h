// The two rules by which the words of a search meet a verse, as byte tables:
// a text and a word match where their folded bytes are equal. Folding keeps
// every length, so a position found in a folded line is valid in the line.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lumavers {

enum class WordMatch {
    // Capitals A to Z meet their small letters; every other byte only itself
    // ("É" and "é" are different letters).
    Default,
    // Accents and case are ignored for every letter of code page 437: each
    // letter with a diacritic meets its bare letter in either case (é, è, ê,
    // ë, É meet e; ç, Ç meet c), and Æ meets æ.
    AccentBlind,
    // Case is ignored for every letter of code page 437, accents count: É
    // meets é, Ç meets ç, and é stays apart from e.
    CaseBlind,
};

// The byte each CP437 byte is compared as.
const std::array<char, 256>& foldTable(WordMatch match);

inline char foldByte(char c, WordMatch match) { return foldTable(match)[static_cast<unsigned char>(c)]; }

// out becomes text folded, reusing out's storage.
void foldInto(std::string& out, std::string_view text, WordMatch match);
std::string folded(std::string_view text, WordMatch match);

// Whether c is a letter or a digit of code page 437: what words are made of.
// Blanks, punctuation, both apostrophes and the hyphen stand between words.
bool isWordByte(char c);

// Calls word(begin, end) for each word of text (its runs of isWordByte, from
// begin to end excluded), left to right.
template <typename Word>
void forEachWord(std::string_view text, Word word) {
    for (std::size_t at = 0; at < text.size();) {
        if (!isWordByte(text[at])) {
            ++at;
            continue;
        }
        const std::size_t begin = at;
        while (at < text.size() && isWordByte(text[at])) ++at;
        word(begin, at);
    }
}

// The capital the highlight shows for c: A to Z for a to z; by the two other
// rules, also the CP437 capital of an accented small letter where CP437 has
// one (é gives É, ç gives Ç; à, which has none, stays à). Any other byte stays
// as it is.
char shownCapital(char c, WordMatch match);

}  // namespace lumavers
