/*
 * Builds clean verse text one character at a time and prepares names for messages.
 * PlainText::add() repairs or drops each character and only notes blanks and markup breaks as
 * pending flags; the next visible character decides whether one blank is written before it. That
 * is why runs of white space fold and none is left at either end. The flags, the last character
 * and the start of the last word carry the state between calls until take() hands the text over
 * and resets it.
 */
#include "import/PlainText.h"

#include "text/Cp437.h"

namespace lumavers::import {

namespace {

// Punctuation that sticks to the word before it, and to the word after it.
bool closesOnLeft(char32_t c) {
    switch (c) {
        case ',': case '.': case ';': case ':': case '!': case '?': case ')': case ']': case '}':
        case 0x00BB: case 0x203A: case 0x201D: case 0x2019: case 0x2026:
        // The hyphen of a word joined to the one before ("Garde-toi",
        // "vingt-sixième"); a dash that stands alone has blanks of its own.
        case '-': case 0x2011:
            return true;
        default:
            return false;
    }
}
bool opensOnRight(char32_t c) {
    switch (c) {
        case '(': case '[': case '{': case 0x00AB: case 0x2039: case 0x201C: case 0x2018: case 0x201E:
        case 0x00BF: case 0x00A1:
            return true;
        default:
            return false;
    }
}

// A letter of the Latin scripts a French Bible is written in.
bool isLetter(char32_t c) {
    // The range U+00C0 to U+024F holds accented letters except at U+00D7 and U+00F7, the
    // multiplication and division signs, so these two are left out.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

}  // namespace

char32_t nextCharacter(std::string_view text, std::size_t& i) {
    char32_t c;
    const int length = decodeUtf8At(text, i, c);
    // Moving on by one byte after a failure guarantees that every caller's loop ends, and lets
    // decoding resume at the next byte.
    if (length <= 0) {
        ++i;
        return kBadCharacter;
    }
    i += static_cast<std::size_t>(length);
    return c;
}

bool isSpace(char32_t c) {
    // No-break blanks count too and so become ordinary ones. U+200B is not here: isInvisible() has
    // it, so it vanishes without parting a word.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x00A0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool isInvisible(char32_t c) {
    // Tab and line feed are also below 0x20, so a caller that wants them as blanks must ask
    // isSpace() first, as add() does.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x00B6 || c == 0x00AD ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
           c == 0xFEFF;
}

char32_t meantCharacter(char32_t c) {
    // Windows-1252's characters at 0x80-0x9F, where Latin-1 has controls (0
    // where it has none either).
    static constexpr char32_t kCp1252[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    // U+0096 gives index 0x96 - 0x80 = 22, which holds U+2013, the en dash. A code whose entry is
    // 0 stays a control, and add() then drops it as invisible.
    if (c >= 0x80 && c < 0xA0) return kCp1252[c - 0x80] != 0 ? kCp1252[c - 0x80] : c;
    if (c == 0x2736) return '*';
    if (c == 0x271D) return '+';
    return c;
}

void PlainText::add(char32_t c) {
    // This must come before the tests below: isInvisible() covers U+0080 to U+009F and would drop
    // a dash or an apostrophe not yet converted.
    c = meantCharacter(c);
    if (isSpace(c)) {
        space_ = true;
        return;
    }
    if (isInvisible(c)) return;
    if (!text_.empty()) {
        // A real blank in the source is always kept, so "mot ;" stays as written. A markup break
        // is weaker: "mot", a break and "," give "mot,", and "l’", a break and "homme" give
        // "l’homme".
        if (space_ || (break_ && !closesOnLeft(c) && !opensOnRight(last_) && !elided() && !paragraphMark())) {
            text_ += ' ';
            wordStart_ = text_.size();
        }
    }
    // A backtick between two letters is an apostrophe (Crampon writes
    // qu`il); one elsewhere stays.
    if (last_ == '`' && !space_ && !break_ && isLetter(c) && text_.size() >= 2 && text_.back() == '`' &&
        beforeBacktick_) {
        text_.back() = '\'';
        last_ = '\'';
    }
    // Set before last_ and the flags change, since it describes what stood before c. The backtick
    // is replaced only once the letter after it arrives.
    beforeBacktick_ = c == '`' && !space_ && !break_ && isLetter(last_);
    space_ = false;
    break_ = false;
    appendUtf8(text_, c);
    last_ = c;
}

bool PlainText::paragraphMark() const {
    return last_ == '*' && text_.find_first_not_of('*') == std::string::npos;
}

bool PlainText::elided() const {
    if (last_ != 0x2019 && last_ != '\'') return false;
    // The length in bytes: U+2019 takes three in UTF-8, the straight apostrophe one.
    const std::size_t quote = last_ == '\'' ? 1 : 3;
    // The longest forms below have six letters, so eight bytes leave two for an opening mark such
    // as "«".
    if (text_.size() < wordStart_ + quote || text_.size() - quote - wordStart_ > 8) return false;
    std::string word = text_.substr(wordStart_, text_.size() - quote - wordStart_);
    for (char& ch : word) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    // After an opening bracket or quotation mark: "(c’est".
    const std::size_t letters = word.find_first_of("abcdefghijklmnopqrstuvwxyz");
    word.erase(0, letters == std::string::npos ? word.size() : letters);
    for (const std::string_view e : {"l", "d", "j", "m", "n", "s", "t", "c", "qu", "jusqu", "lorsqu", "puisqu",
                                     "quoiqu", "presqu", "quelqu"}) {
        if (word == e) return true;
    }
    return false;
}

std::string visibleInMessage(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = nextCharacter(text, i);
        if (c < 0x20 || c == 0x7F) {
            out += cp437ToUtf8(std::string(1, static_cast<char>(c)));  // the glyph of the control: ← for Esc
        } else if (c == kBadCharacter || (c >= 0x80 && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
                   (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            out += '?';
        } else {
            // Copies the source bytes rather than encoding c again, so ordinary characters come
            // out unchanged.
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

void PlainText::add(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) add(nextCharacter(utf8, i));
}

std::string PlainText::take() {
    // beforeBacktick_ needs no reset: add() reads it only while last_ is a backtick.
    wordStart_ = 0;
    space_ = false;
    break_ = false;
    last_ = 0;
    return std::move(text_);
}

}  // namespace lumavers::import
