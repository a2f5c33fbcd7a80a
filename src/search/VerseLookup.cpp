/*
 * Turns a typed line of references into passages and tells which book lines belong to them.
 * parseReferences cuts the line at its semicolons, has parseReference find the book of each part
 * and verseList make rules of its verse text, with VerseRule::passage for text verseList does not
 * read. A rule is a text prefix, a chapter or a range of chapter and verse pairs. readToVerse
 * reads up to the line where a rule starts; beyondEnd and goesOn then judge where the passage
 * stops.
 */
#include "search/VerseLookup.h"

#include <algorithm>
#include <climits>
#include <string>

#include "textstore/BookFiles.h"

namespace lumavers {

// Gives {3, 16} for a line that begins 3.16, {3, 0} when no verse number follows the chapter, and
// nothing when the line does not begin with a digit.
std::optional<std::pair<long, long>> verseNumber(std::string_view line) {
    // Stops after nine digits, which keeps n within a long even where that has 32 bits.
    const auto number = [&](std::size_t& at) -> std::optional<long> {
        long n = 0;
        const std::size_t start = at;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < 9) n = n * 10 + (line[at++] - '0');
        if (at == start) return std::nullopt;
        return n;
    };
    std::size_t at = 0;
    const std::optional<long> chapter = number(at);
    if (!chapter) return std::nullopt;
    if (at >= line.size() || line[at] != '.') return std::pair<long, long>{*chapter, 0};
    ++at;
    const std::optional<long> verse = number(at);
    return std::pair<long, long>{*chapter, verse.value_or(0)};
}

VerseRule VerseRule::screen(std::string_view verseRef) {
    VerseRule rule;
    rule.verseRef_ = verseRef;
    return rule;
}

// Needs a reference parsed without failure: its verseRef then begins with 1 to 9, which is what
// lets the results of verseNumber be dereferenced unchecked below.
VerseRule VerseRule::passage(const ParsedReference& parsed) {
    VerseRule rule = screen(parsed.verseRef);
    const std::string_view ref = parsed.verseRef;
    if (ref.find_first_not_of("0123456789") == std::string_view::npos) {
        rule.kind_ = Kind::Chapter;
        rule.chapter_ = verseNumber(ref)->first;
    } else if (!parsed.rangeEnd.empty()) {
        rule.kind_ = Kind::Range;
        rule.first_ = *verseNumber(ref);
        // A range typed backwards shrinks to its first verse: 3.18-16 gives {3, 18} for both ends.
        rule.last_ = std::max(rule.first_, verseNumber(parsed.rangeEnd).value_or(rule.first_));
    }
    return rule;
}

VerseRule VerseRule::verse(long chapter, long verse) {
    return screen(std::to_string(chapter) + "." + std::to_string(verse));
}

VerseRule VerseRule::chapters(long first, long last) {
    if (first == last) {
        VerseRule rule;
        rule.kind_ = Kind::Chapter;
        rule.chapter_ = first;
        return rule;
    }
    // Verse 0 takes in a line that has only a chapter number, and LONG_MAX every verse of the last
    // chapter. 3-5 runs from {3, 0} to {5, LONG_MAX}; 5-3 is chapter 5 alone.
    return range({first, 0}, {std::max(first, last), LONG_MAX});
}

VerseRule VerseRule::range(Number first, Number last) {
    VerseRule rule;
    rule.kind_ = Kind::Range;
    rule.first_ = first;
    // Pairs compare by chapter first, then by verse, so {4, 2} comes after {3, 36}.
    rule.last_ = std::max(first, last);
    return rule;
}

bool VerseRule::startsAt(std::string_view line) const {
    // Plain text comparison: the prefix 3.1 fits a line that begins 3.16 as well as 3.1, so the
    // first such line read is the one taken.
    if (kind_ == Kind::Prefix) return line.starts_with(verseRef_);
    const std::optional<Number> number = verseNumber(line);
    // A range starts at the first line at or after first_, even when that very verse is not in the
    // book. The line may then lie past the end of the range, which beyondEnd tells.
    return number && (kind_ == Kind::Chapter ? number->first == chapter_ : *number >= first_);
}

bool VerseRule::beyondEnd(std::string_view line) const {
    // The line must begin with a number, as one that startsAt accepted for a range does. If
    // 3.40-41 is asked and the next line found is 4.1, {4, 1} is greater than {3, 41} and nothing
    // of the range is there.
    return kind_ == Kind::Range && *verseNumber(line) > last_;
}

bool VerseRule::goesOn(std::string_view line) const {
    if (kind_ == Kind::Prefix) return false;
    const std::optional<Number> number = verseNumber(line);
    // A line without numbers belongs to the verse before it.
    if (!number) return true;
    return kind_ == Kind::Chapter ? number->first == chapter_ : *number <= last_;
}

namespace {

// Reads a number at at (up to 9 digits), moving at past it.
std::optional<long> numberAt(std::string_view text, std::size_t& at) {
    long n = 0;
    // A tenth digit is left unread, and verseList then gives the text up because it is no
    // separator.
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 9) n = n * 10 + (text[at++] - '0');
    if (at == start) return std::nullopt;
    return n;
}

void skipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

// The rules of the verse text of one reference when it is a chapter, a
// chapter range or a list of verses and ranges of one chapter, and nothing
// else; nothing for any other text (read then as the screen reads it).
std::optional<std::vector<VerseRule>> verseList(std::string_view text) {
    std::size_t at = 0;
    const std::optional<long> chapter = numberAt(text, at);
    if (!chapter || *chapter == 0) return std::nullopt;
    if (at == text.size()) return std::vector<VerseRule>{VerseRule::chapters(*chapter, *chapter)};
    if (text[at] == '-') {
        ++at;
        const std::optional<long> last = numberAt(text, at);
        if (!last || at != text.size()) return std::nullopt;
        return std::vector<VerseRule>{VerseRule::chapters(*chapter, *last)};
    }
    const char separator = text[at];
    if (separator != '.' && separator != ':' && separator != ',') return std::nullopt;
    // The sign after the chapter decides which sign parts the verses: 3.16,18 and 3,16.18 both
    // mean verses 16 and 18.
    const char listSeparator = separator == ',' ? '.' : ',';
    const auto isSeparator = [&](char c) { return separator == ',' ? c == ',' : c == '.' || c == ':'; };
    ++at;
    std::vector<VerseRule> rules;
    for (;;) {
        const std::optional<long> verse = numberAt(text, at);
        if (!verse) return std::nullopt;
        if (at < text.size() && text[at] == '-') {
            ++at;
            const std::optional<long> end = numberAt(text, at);
            if (!end) return std::nullopt;
            VerseRule::Number last{*chapter, *end};
            // The number after the dash is first taken as a verse of the same chapter, {3, 4} in
            // 3.36-4.2; a separator behind it makes it a chapter, {4, 2}. In 3.16-18,20 the comma
            // is the list separator, so 18 stays a verse.
            if (at < text.size() && isSeparator(text[at])) {  // 3.36-4.2
                ++at;
                const std::optional<long> endVerse = numberAt(text, at);
                if (!endVerse) return std::nullopt;
                last = {*end, *endVerse};
            }
            rules.push_back(VerseRule::range({*chapter, *verse}, last));
        } else {
            rules.push_back(VerseRule::verse(*chapter, *verse));
        }
        if (at == text.size()) return rules;
        if (text[at] != listSeparator) return std::nullopt;
        ++at;
        // Blanks are allowed only here, after a list separator. A separator with no number behind
        // it makes the whole text no list.
        skipBlanks(text, at);
    }
}

}  // namespace

namespace {

// text with a blank where its book's letters meet its numbers ("1co13.4"
// becomes "1co 13.4"); as it is when there is no such place.
std::string withBlankAfterBook(std::string text) {
    // Begins at 1, so the number that opens a book name stays joined to it: in 1co13.4 the first
    // digit behind a letter is at 3.
    for (std::size_t at = 1; at < text.size(); ++at) {
        const bool digit = text[at] >= '0' && text[at] <= '9';
        const bool letterBefore = !(text[at - 1] >= '0' && text[at - 1] <= '9') && text[at - 1] != ' ';
        if (digit && letterBefore) return text.insert(at, 1, ' ');
    }
    return text;
}

}  // namespace

ReferenceList parseReferences(std::string_view refQuery, BookCatalogue& catalogue, bool blankMayBeLeftOut) {
    ReferenceList list;
    std::string book;  // the book of the reference before
    std::size_t parts = 0;
    bool oneRule = false;
    // parts also counts empty pieces, since continue still runs the increment: "jn 3.16;" ends
    // with 2 parts and is not single. An empty line gets one turn and fails for want of a space.
    for (std::size_t begin = 0; begin <= refQuery.size(); ++parts) {
        const std::size_t end = std::min(refQuery.find(';', begin), refQuery.size());
        std::string text(refQuery.substr(begin, end - begin));
        begin = end + 1;
        // The first reference is read as the prompt has always read it;
        // those after a ";" without the blanks around them.
        if (parts > 0) {
            text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
            // For an empty text npos + 1 wraps to 0, and nothing is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            if (text.empty()) continue;
        }
        ParsedReference parsed = parseReference(text, catalogue);
        if (parsed.failure == ReferenceFailure::NoSpace && blankMayBeLeftOut) {
            if (std::string spaced = withBlankAfterBook(text); spaced != text) {
                // The retry counts only when it succeeds; otherwise the first failure stands, with
                // the text as typed. text changes along with parsed because verseStart is a place
                // in it.
                if (ParsedReference retried = parseReference(spaced, catalogue); retried.failure == ReferenceFailure::None) {
                    text = std::move(spaced);
                    parsed = std::move(retried);
                }
            }
        }
        // A reference without a book is in the book of the one before.
        if (parsed.failure != ReferenceFailure::None && parts > 0 && text[0] >= '0' && text[0] <= '9') {
            // "jn 3.16;4.2" reads its second part as "jn 4.2". A part that names its own book,
            // such as "1 jean 1.1", has already parsed and does not come here.
            text = book + " " + text;
            parsed = parseReference(text, catalogue);
        }
        if (parts == 0) list.first = parsed;
        if (parsed.failure != ReferenceFailure::None) {
            list.failure = parsed.failure;
            list.failed = std::move(parsed);
            list.failedText = std::move(text);
            // One failing part voids the whole line, passages already read included; first keeps
            // the first reference.
            list.passages.clear();
            return list;
        }
        book = parsed.bookAbbrev;
        // Reads the text as typed, not verseRef, where the separator has been rewritten and the
        // end of a range cut off.
        const std::optional<std::vector<VerseRule>> rules = verseList(std::string_view(text).substr(parsed.verseStart));
        if (!rules) {
            list.passages.push_back({book, VerseRule::passage(parsed)});
            oneRule = true;
            continue;
        }
        for (const VerseRule& rule : *rules) list.passages.push_back({book, rule});
        // The search for a dash catches what rangeEnd does not hold: a chapter range such as 3-5
        // is one rule too, but no single place.
        oneRule = rules->size() == 1 && parsed.rangeEnd.empty() &&
                  std::string_view(text).substr(parsed.verseStart).find('-') == std::string_view::npos;
    }
    list.single = parts == 1 && list.passages.size() == 1 && oneRule;
    return list;
}

// The book must already be open. line is left holding the line where the rule starts, or "eof"
// when there is none.
bool readToVerse(TextFiles& files, std::string& line, const VerseRule& rule) {
    for (;;) {
        readBookLine(files, line);
        if (rule.startsAt(line)) return true;
        if (line == "eof") return false;
    }
}

}  // namespace lumavers
