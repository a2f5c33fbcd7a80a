#include "wordsearch/SearchHint.h"

#include "search/ScopeScan.h"
#include "text/CaseRules.h"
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

// The plain query's words, each whole, as they would be typed: "dieu","amour".
std::string wholeTyped(const Query& plain) {
    std::string typed;
    for (const QueryTerm& term : plain.terms) {
        if (!typed.empty()) typed += ',';
        typed += '"' + term.typed + '"';
    }
    return typed;
}

std::optional<Query> wholeWords(const Query& plain) {
    return parseQuery(wholeTyped(plain), plain.match == WordMatch::AccentBlind).query;
}

// Whether the accent-blind rule may find what the default rule does not: a
// letter with accented forms, or one beyond ASCII.
bool accentsMayMatter(const Query& plain) {
    for (const QueryTerm& term : plain.terms) {
        for (const char c : term.typed) {
            if (static_cast<unsigned char>(c) >= 0x80 || std::string_view("aceinouy").find(toLowerAscii(c)) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<Query> wholeWordsAmongFound(const Query& plain) {
    if (plain.signs) return std::nullopt;
    // By the default rule, capitals beyond ASCII meet their small letters in
    // whole words only: then the whole words may stand where the plain
    // query finds nothing.
    if (plain.match == WordMatch::Default) {
        for (const QueryTerm& term : plain.terms) {
            if (firstNonAscii(term.typed) != term.typed.size()) return std::nullopt;
        }
    }
    return wholeWords(plain);
}

std::optional<std::string> searchHint(const AppState& s) {
    const Query& plain = s.scan.query;
    if (plain.signs || plain.terms.empty()) return std::nullopt;
    if (s.scan.foundAny) {
        // The same terms as whole words: each in quotes.
        const std::string typed = wholeTyped(plain);
        const std::optional<Query> whole = wholeWords(plain);
        if (!whole) return std::nullopt;  // a term without a word ("3.")
        const std::optional<long> counted = s.scan.wholeAmongFound ? std::optional<long>(s.scan.wholeFound) : countVerses(s, *whole);
        if (!counted || *counted >= s.scan.foundCount) return std::nullopt;
        const long count = *counted;
        if (count == 0) return "En mots entiers (" + typed + ") : aucun verset.";
        return "En mots entiers : " + versets(count) + " ; tapez " + typed +
               std::string(" pour ne trouver que ceux-là."_cp437);
    }
    if (plain.match == WordMatch::AccentBlind || !accentsMayMatter(plain)) return std::nullopt;
    Query blind = plain;
    blind.match = WordMatch::AccentBlind;
    for (QueryTerm& term : blind.terms) term.text = folded(term.typed, WordMatch::AccentBlind);
    const std::optional<long> count = countVerses(s, blind);
    if (!count || *count == 0) return std::nullopt;
    return "Sans tenir compte des accents : " + versets(*count) + " ; tapez s, puis votre recherche.";
}

}  // namespace lumavers
