/*
 * Decides by rule which lines of a book belong to a reference, and reads on to the first of them.
 * verseNumber turns the start of a line into a chapter and verse pair; VerseRule then compares
 * text for a single verse, chapter numbers for a whole chapter, and pairs for a range.
 */
#include "reference/VerseLookup.h"

#include <algorithm>

#include "textstore/BookFiles.h"

namespace lumavers {

// "3.16" gives {3, 16}, "3" gives {3, 0} and "eof" gives nothing. Each number stops at nine
// digits, so it cannot overflow a long.
std::optional<std::pair<long, long>> verseNumber(std::string_view line) {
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

VerseRule VerseRule::passage(const ParsedReference& parsed) {
    VerseRule rule = screen(parsed.verseRef);
    const std::string_view ref = parsed.verseRef;
    if (ref.find_first_not_of("0123456789") == std::string_view::npos) {
        rule.kind_ = Kind::Chapter;
        rule.chapter_ = verseNumber(ref)->first;
    } else if (!parsed.rangeEnd.empty()) {
        rule.kind_ = Kind::Range;
        rule.first_ = *verseNumber(ref);
        // An end before the start, or one without a number, becomes the start: 13.4 to 13.2 is
        // read as 13.4 alone.
        rule.last_ = std::max(rule.first_, verseNumber(parsed.rangeEnd).value_or(rule.first_));
    }
    return rule;
}

bool VerseRule::startsAt(std::string_view line) const {
    if (kind_ == Kind::Prefix) return line.starts_with(verseRef_);
    const std::optional<Number> number = verseNumber(line);
    return number && (kind_ == Kind::Chapter ? number->first == chapter_ : *number >= first_);
}

// For a range, call it with a line startsAt has accepted, since the line must have a number.
bool VerseRule::beyondEnd(std::string_view line) const {
    return kind_ == Kind::Range && *verseNumber(line) > last_;
}

bool VerseRule::goesOn(std::string_view line) const {
    if (kind_ == Kind::Prefix) return false;
    const std::optional<Number> number = verseNumber(line);
    // A line without numbers belongs to the verse before it.
    if (!number) return true;
    return kind_ == Kind::Chapter ? number->first == chapter_ : *number <= last_;
}

// On true the channel stands just after the accepted line; on false line holds "eof".
bool readToVerse(TextFiles& files, std::string& line, const VerseRule& rule) {
    for (;;) {
        readBookLine(files, line);
        if (rule.startsAt(line)) return true;
        if (line == "eof") return false;
    }
}

}  // namespace lumavers
