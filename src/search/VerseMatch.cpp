#include "search/VerseMatch.h"

#include "search/LineScan.h"
#include "search/WordFind.h"

namespace lumavers {

bool matchVerse(std::string_view line, const Query& query, VerseFound& found, std::string& lowerText) {
    found.textStart = verseTextStart(line);
    found.positions.clear();
    const std::string_view text = line.substr(found.textStart);
    const bool plain = query.match == WordMatch::Default;
    // Lower-casing keeps every byte where it stands: by the default rule the
    // places found ignoring capitals are those of the text lower-cased, never
    // made.
    if (!plain) foldInto(lowerText, text, query.match);
    for (const QueryTerm& term : query.terms) {
        const std::size_t at = plain ? findWordIgnoringCapitals(text, term.text, 1) : findWord(lowerText, term.text, 1);
        if (at == 0) return false;
        found.positions.push_back(at);
    }
    return true;
}

void highlightVerse(std::span<char> text, const Query& query, const VerseFound& found, std::string_view lowerText) {
    // From the last term to the first: the outcome is the same either way,
    // since every place is found in text unchanged but for capitals.
    for (std::size_t n = query.terms.size(); n-- > 0;) {
        const std::string_view word = query.terms[n].text;
        if (query.match == WordMatch::Default) highlightWord(text, word, found.positions[n]);
        else highlightWord(text, lowerText, word, found.positions[n], query.match);
    }
}

}  // namespace lumavers
