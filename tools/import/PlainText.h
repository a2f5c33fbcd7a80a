// The verse text every reader of lumavers-import builds: UTF-8 characters in,
// white space folded to single blanks with none at either end, invisible
// characters dropped, and a blank where markup stood between two words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumavers::import {

inline constexpr char32_t kBadCharacter = 0xFFFD;

// Decodes the UTF-8 character at text[i] and moves i past it; a byte that does
// not start a well-formed, shortest-form sequence gives U+FFFD and moves one.
char32_t nextCharacter(std::string_view text, std::size_t& i);

bool isSpace(char32_t c);

// Characters a reader does not see: control codes, the pilcrow that marks a
// paragraph, the soft hyphen, zero-width characters and direction marks.
bool isInvisible(char32_t c);

// The character a text means where it wrote another: a C1 control (U+0096)
// is the Windows-1252 character of that byte (a dash) in a text that was read
// as Latin-1; Darby's signs ✶ and ✝, which code page 437 lacks, are * and +.
// Others are themselves.
char32_t meantCharacter(char32_t c);

// A name or a path as a message shows it: control characters as their
// visible glyphs (Esc as ←), a byte that is no UTF-8 and the invisible marks
// that turn text around as "?", so that nothing typed or named reaches the
// terminal as a command.
std::string visibleInMessage(std::string_view text);

class PlainText {
public:
    void add(char32_t c);
    // UTF-8 text, character by character.
    void add(std::string_view utf8);
    // Markup stood here (a note, the end of a line of poetry): a blank unless
    // punctuation or a paragraph mark meets the word.
    void markBreak() { break_ = true; }
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }
    std::string take();

private:
    // The text ends with an elided French word and its apostrophe ("l’",
    // "qu’"), which the next word follows with no blank.
    bool elided() const;
    // The text is only the asterisks that mark a new paragraph at the start
    // of a verse (Darby's "*Or le serpent"), which touch the first word.
    bool paragraphMark() const;

    std::string text_;
    std::size_t wordStart_ = 0;  // where the last word began
    char32_t last_ = 0;
    bool beforeBacktick_ = false;  // the last character is a backtick right behind a letter
    bool space_ = false;
    bool break_ = false;
};

}  // namespace lumavers::import
