#include "wordsearch/SearchHint.h"

#include "search/ScopeScan.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"

namespace lumavers {

namespace {

class CountSink : public ScanSink {
public:
    Next verse(const ScannedVerse&) override {
        ++count;
        return Next::Go;
    }
    long count = 0;
};

// The verses query finds in the scope of s, read with files of their own;
// nothing when a book cannot be read (a hint is no reason to stop the
// program: the next search meets the error).
std::optional<long> countVerses(const AppState& s, const Query& query) {
    try {
        TextFiles files;
        ScopeScan scan(files, s.version, query);
        ScanPlace place = ScanPlace::startOf(s.scan.scope);
        CountSink sink;
        scan.run(s.scan.scope, place, sink);
        return sink.count;
    } catch (const NumberedError&) {
        return std::nullopt;
    }
}

std::string versets(long count) { return std::to_string(count) + (count == 1 ? " verset" : " versets"); }

}  // namespace

std::optional<std::string> searchHint(const AppState& s) {
    const Query& plain = s.scan.query;
    if (plain.signs || plain.terms.empty()) return std::nullopt;
    if (s.scan.foundAny) {
        // The same terms as whole words: each in quotes.
        std::string typed;
        for (const QueryTerm& term : plain.terms) {
            if (!typed.empty()) typed += ',';
            typed += '"' + term.typed + '"';
        }
        const ParsedQuery whole = parseQuery(typed, plain.match == WordMatch::AccentBlind);
        if (!whole.query) return std::nullopt;  // a term without a word ("3.")
        const std::optional<long> counted = countVerses(s, *whole.query);
        if (!counted || *counted >= s.scan.foundCount) return std::nullopt;
        const long count = *counted;
        if (count == 0) return "En mots entiers (" + typed + ") : aucun verset.";
        return "En mots entiers : " + versets(count) + " ; tapez " + typed +
               std::string(" pour ne trouver que ceux-là."_cp437);
    }
    if (plain.match == WordMatch::AccentBlind) return std::nullopt;
    Query blind = plain;
    blind.match = WordMatch::AccentBlind;
    for (QueryTerm& term : blind.terms) term.text = folded(term.typed, WordMatch::AccentBlind);
    const std::optional<long> count = countVerses(s, blind);
    if (!count || *count == 0) return std::nullopt;
    return "Sans tenir compte des accents : " + versets(*count) + " ; tapez s, puis votre recherche.";
}

}  // namespace lumavers
