#include "search/VerseMatch.h"

#include <algorithm>

#include "search/LineScan.h"
#include "search/WordFind.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The text of a verse as a term is looked for in it: folded by the query's
// rule, or by the default rule the text itself, its capitals ignored.
struct Searched {
    std::string_view text;
    bool ignoringCapitals;

    // The first place of word at or after from (0-based), or kNone.
    std::size_t find(std::string_view word, std::size_t from) const {
        const std::size_t at = ignoringCapitals ? findWordIgnoringCapitals(text, word, from + 1) : findWord(text, word, from + 1);
        return at == 0 ? kNone : at - 1;
    }
    bool wordAt(std::size_t at) const { return at < text.size() && isWordByte(text[at]); }
    // Whether word stands at at.
    bool holdsAt(std::size_t at, std::string_view word) const { return wordStandsAt(text, at, word, ignoringCapitals); }
};

// Where a term stands: from begin to end (0-based, end excluded).
struct Place {
    std::size_t begin = kNone, end = kNone;
};

// The words of term in a row from at, where its first word is found: where
// the last ends, or kNone. span(begin, end) is called for each word matched.
template <typename Span>
std::size_t wordsAt(const QueryTerm& term, const Searched& s, std::size_t at, Span span) {
    if (at > 0 && s.wordAt(at - 1)) return kNone;
    std::size_t p = at;
    for (std::size_t i = 0; i < term.words.size(); ++i) {
        const QueryTerm::Word& word = term.words[i];
        if (i > 0) {
            // Only what is no word between two words: the rest of a word
            // start, then blanks, punctuation, apostrophes, hyphens.
            if (term.words[i - 1].start) {
                while (s.wordAt(p)) ++p;
            }
            const std::size_t gap = p;
            while (p < s.text.size() && !s.wordAt(p)) ++p;
            if (p == gap || !s.holdsAt(p, word.text)) return kNone;
        }
        const std::size_t end = p + word.text.size();
        if (!word.start && s.wordAt(end)) return kNone;
        span(p, end);
        p = end;
    }
    return p;
}

// The first place of term at or after from, calling span for each stretch of
// it that matched (a phrase has one for each word).
template <typename Span>
Place findTerm(const QueryTerm& term, const Searched& s, std::size_t from, Span span) {
    switch (term.kind) {
    case QueryTerm::Kind::Substring: {
        const std::size_t at = s.find(term.text, from);
        if (at == kNone) return {};
        span(at, at + term.text.size());
        return {at, at + term.text.size()};
    }
    case QueryTerm::Kind::Words: {
        for (std::size_t at = s.find(term.words.front().text, from); at != kNone; at = s.find(term.words.front().text, at + 1)) {
            const std::size_t end = wordsAt(term, s, at, [](std::size_t, std::size_t) {});
            if (end == kNone) continue;
            wordsAt(term, s, at, span);
            return {at, end};
        }
        return {};
    }
    case QueryTerm::Kind::Forms: {
        std::size_t p = from;
        // A word the place cuts is no word of its own.
        if (p > 0) {
            while (s.wordAt(p) && s.wordAt(p - 1)) ++p;
        }
        while (p < s.text.size()) {
            while (p < s.text.size() && !s.wordAt(p)) ++p;
            const std::size_t begin = p;
            while (s.wordAt(p)) ++p;
            if (begin == p) break;
            if (std::binary_search(term.forms.begin(), term.forms.end(), s.text.substr(begin, p - begin))) {
                span(begin, p);
                return {begin, p};
            }
        }
        return {};
    }
    }
    return {};
}

// Whether the query's terms are met in the text itself, capitals of A to Z
// ignored, with no folded copy: by the default rule, and case-blind when
// every term is ASCII (no byte beyond ASCII then meets one of them, folded or
// not).
bool inTextItself(const Query& query) {
    if (query.match == WordMatch::Default) return true;
    if (query.match != WordMatch::CaseBlind) return false;
    const auto ascii = [](std::string_view text) { return firstNonAscii(text) == text.size(); };
    for (const QueryTerm& term : query.terms) {
        if (term.kind == QueryTerm::Kind::Forms || !ascii(term.text)) return false;
        for (const QueryTerm::Word& word : term.words) {
            if (!ascii(word.text)) return false;
        }
    }
    return true;
}

Searched searchedText(std::string_view text, const Query& query, std::string& lowerText) {
    if (inTextItself(query)) return {text, true};
    foldInto(lowerText, text, query.match);
    return {lowerText, false};
}

}  // namespace

bool matchVerse(std::string_view line, const Query& query, VerseFound& found, std::string& lowerText) {
    found.textStart = verseTextStart(line);
    found.positions.clear();
    // Folding keeps every byte where it stands: by the default rule the
    // places found ignoring capitals are those of the text lower-cased, never
    // made.
    const Searched s = searchedText(line.substr(found.textStart), query, lowerText);
    for (const QueryTerm& term : query.terms) {
        const Place place = findTerm(term, s, 0, [](std::size_t, std::size_t) {});
        if (place.begin == kNone) return false;
        found.positions.push_back(place.begin + 1);
    }
    return true;
}

namespace {

// Calls span(begin, end) for every place of every term from its first on,
// left to right without overlap, in the verse text as it was but for
// capitals: the text itself, capitals ignored (inTextItself), else
// lowerText.
template <typename Span>
void eachPlace(std::string_view text, const Query& query, const VerseFound& found, std::string_view lowerText,
               Span span) {
    const bool plain = inTextItself(query);
    const Searched s{plain ? text : lowerText, plain};
    // From the last term to the first: the outcome is the same either way,
    // since every place is found in the text unchanged but for capitals.
    for (std::size_t n = query.terms.size(); n-- > 0;) {
        const QueryTerm& term = query.terms[n];
        for (Place place = findTerm(term, s, found.positions[n] - 1, span); place.begin != kNone;) {
            place = findTerm(term, s, place.end, span);
        }
    }
}

}  // namespace

void highlightVerse(std::span<char> text, const Query& query, const VerseFound& found, std::string_view lowerText) {
    const bool plain = inTextItself(query);
    eachPlace(std::string_view(text.data(), text.size()), query, found, lowerText, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end && i < text.size(); ++i) {
            text[i] = plain ? toUpperAscii(text[i]) : shownCapital(text[i], query.match);
        }
    });
}

std::vector<std::pair<std::size_t, std::size_t>> foundPlaces(std::string_view line, const Query& query) {
    VerseFound found;
    std::string lowerText;
    std::vector<std::pair<std::size_t, std::size_t>> places;
    if (!matchVerse(line, query, found, lowerText)) return places;
    const std::string_view text = line.substr(found.textStart);
    eachPlace(text, query, found, lowerText, [&](std::size_t begin, std::size_t end) {
        places.emplace_back(found.textStart + begin, found.textStart + std::min(end, text.size()));
    });
    std::sort(places.begin(), places.end());
    return places;
}

}  // namespace lumavers
