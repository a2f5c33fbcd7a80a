// The search language on any bytes: a typed line and verses. The parser
// never fails but by refusing; a verse the match finds is one the line
// finder points at, whatever the rule; the highlight changes only the case
// of letters, and only where the terms stand.
//
// Input: one byte for the accent rule, the typed line up to a line feed,
// then verse lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "search/LineScan.h"
#include "search/Query.h"
#include "search/VerseMatch.h"
#include "text/CaseRules.h"
#include "textstore/WordMatch.h"

using namespace lumavers;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool accentBlind = (data[0] & 1) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t lf = input.find('\n');
    const std::string typed = lowerCase(input.substr(0, lf));
    const ParsedQuery parsed = parseQuery(typed, accentBlind);
    require(!parsed.query || parsed.refusal.empty(), "a query or a refusal, not both");
    if (!parsed.query) return 0;
    Query query = *parsed.query;
    require(!query.terms.empty(), "a query has a term");
    // Forms, as a table would give them: the typed word and a few others.
    for (QueryTerm& term : query.terms) {
        require(term.kind == QueryTerm::Kind::Substring ? !term.text.empty() : true, "a substring is never empty");
        require(term.kind == QueryTerm::Kind::Words ? !term.words.empty() : true, "words are never none");
        if (term.kind == QueryTerm::Kind::Forms) term.forms = {term.text, term.text + "s", "x" + term.text};
        std::sort(term.forms.begin(), term.forms.end());
    }
    const std::string_view verses = lf == std::string_view::npos ? std::string_view{} : input.substr(lf + 1);

    // The verses as a block, with the room the finder may read past its end.
    std::string block(verses);
    const std::size_t blockSize = block.size();
    block.append(LineFinder::kSlack, '\0');
    const LineFinder finder(query);
    std::vector<std::size_t> pointed;  // the line starts the finder points at
    for (std::size_t from = 0; from < blockSize;) {
        const LineFinder::Line line = finder.next(block.data(), from, blockSize);
        if (line.start >= blockSize) break;
        require(line.start >= from && line.end <= blockSize, "a line within the block");
        pointed.push_back(line.start);
        from = line.end + 1;
    }

    VerseFound found;
    std::string lowerText;
    for (std::size_t start = 0; start < blockSize;) {
        std::size_t end = verses.find('\n', start);
        if (end == std::string_view::npos) end = blockSize;
        const std::string_view verse = verses.substr(start, end - start);
        if (matchVerse(verse, query, found, lowerText)) {
            require(std::find(pointed.begin(), pointed.end(), start) != pointed.end(),
                    "a verse found is one the finder points at");
            require(found.positions.size() == query.terms.size(), "a place for each term");
            std::string shown(verse);
            highlightVerse(std::span<char>(shown).subspan(found.textStart), query, found, lowerText);
            require(shown.size() == verse.size(), "capitals keep the length");
            require(folded(shown, WordMatch::CaseBlind) == folded(verse, WordMatch::CaseBlind),
                    "capitals change only the case");
        }
        start = end + 1;
    }
    return 0;
}
