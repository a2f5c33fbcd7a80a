/*
 * Turns a typed search line into the terms a verse must hold, with the label and the not-found
 * line shown for it. parseQuery is the way in: a line without signs is split at its first comma by
 * splitQuery and made into substring terms by queryOfWords, while a line with a sign is cut at the
 * commas outside quotes and each piece goes through signedTerm. The matched text of a term is
 * folded here by the query's own match rule, so that rule has to be settled before the first term
 * is built.
 */
#include "search/Query.h"

#include <algorithm>

#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

bool holdsWord(std::string_view text) { return std::any_of(text.begin(), text.end(), isWordByte); }

std::string_view trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Past this check text holds at least one byte that is no blank, so find_last_not_of below
    // finds a place.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The words of text as a phrase: its runs of letters and digits, each a word
// start when a * stands right behind it and no word right after the *.
std::vector<QueryTerm::Word> phraseWords(std::string_view text, WordMatch match) {
    std::vector<QueryTerm::Word> words;
    forEachWord(text, [&](std::size_t begin, std::size_t end) {
        QueryTerm::Word word{folded(text.substr(begin, end - begin), match), false};
        // In bien-aim* the word bien ends at a hyphen and stays whole, while aim ends at the last
        // * and becomes a start. In a*b the * has a word byte behind it, so both a and b stay
        // whole words.
        word.start = end < text.size() && text[end] == '*' && (end + 1 == text.size() || !isWordByte(text[end + 1]));
        words.push_back(std::move(word));
    });
    return words;
}

// "(word1)", or "(word1) et (word2)" when there is a second word.
std::string wordsLabel(std::string_view word1, std::string_view word2) {
    std::string label = "(" + std::string(word1) + ")";
    if (!word2.empty()) label += " et (" + std::string(word2) + ")";
    return label;
}

bool isOneWord(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isWordByte); }

// One term of a signed query, the blanks around it off; nothing when it has
// no letter or digit.
std::optional<QueryTerm> signedTerm(std::string_view raw, WordMatch match) {
    const std::string_view text = trimmedBlanks(raw);
    QueryTerm term;
    // Quotes are looked for first, so a ~ or a comma inside them is only a gap between words.
    if (text.find('"') != std::string_view::npos) {
        std::string unquoted(text);
        std::erase(unquoted, '"');
        term.kind = QueryTerm::Kind::Words;
        term.words = phraseWords(unquoted, match);
        term.typed = std::move(unquoted);
        if (term.words.empty()) return std::nullopt;
        return term;
    }
    // A ~ before anything but one bare word falls through: ~aim* is taken as a word start below,
    // ~bien-aimer as a substring with its ~ kept.
    if (text.starts_with('~') && isOneWord(text.substr(1))) {
        term.kind = QueryTerm::Kind::Forms;
        term.typed = text.substr(1);
        term.text = folded(term.typed, match);
        // Until the forms table gives the others: the word itself.
        term.forms = {term.text};
        return term;
    }
    // A word start makes the term words, as in quotes: aim*, bien-aim*.
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (text[at] != '*' || !isWordByte(text[at - 1]) || (at + 1 < text.size() && isWordByte(text[at + 1]))) continue;
        term.kind = QueryTerm::Kind::Words;
        term.typed = text;
        term.words = phraseWords(text, match);
        return term;
    }
    if (!holdsWord(text)) return std::nullopt;
    term.typed = text;
    term.text = folded(text, match);
    return term;
}

}  // namespace

bool Query::hasForms() const {
    return std::any_of(terms.begin(), terms.end(), [](const QueryTerm& t) { return t.kind == QueryTerm::Kind::Forms; });
}

bool hasSigns(std::string_view line) { return line.find_first_of("\"*~") != std::string_view::npos; }

WordQuery splitQuery(std::string_view line) {
    WordQuery query;
    const std::size_t comma = line.find(',');
    query.word1 = line.substr(0, comma);
    if (comma != std::string_view::npos) query.word2 = line.substr(comma + 1);
    query.label = wordsLabel(query.word1, query.word2);
    return query;
}

ParsedQuery parseQuery(std::string_view line, bool accentBlind) {
    ParsedQuery parsed;
    if (!hasSigns(line)) {
        const WordQuery split = splitQuery(line);
        // ",paix" ends here with neither a query nor a refusal; "foi," goes on as the single term
        // foi.
        if (split.word1.empty()) return parsed;
        parsed.query = queryOfWords(split.word1, split.word2, accentBlind ? WordMatch::AccentBlind : WordMatch::Default);
        return parsed;
    }
    Query query;
    query.signs = true;
    query.match = accentBlind ? WordMatch::AccentBlind : WordMatch::CaseBlind;
    query.label = "(" + std::string(line) + ")";
    bool quoted = false;
    std::size_t begin = 0;
    // Runs one step past the last byte so that the end of the line closes the last term as a comma
    // would: "foi, aim*" is cut at 3 and at 9.
    for (std::size_t at = 0; at <= line.size(); ++at) {
        if (at < line.size() && line[at] == '"') quoted = !quoted;
        if (at < line.size() && (line[at] != ',' || quoted)) continue;
        std::optional<QueryTerm> term = signedTerm(line.substr(begin, at - begin), query.match);
        // One bad term refuses the whole line; the terms gathered so far are dropped with the
        // local query.
        if (!term) {
            parsed.refusal = "Chaque terme de la recherche doit avoir une lettre ou un chiffre.";
            return parsed;
        }
        query.terms.push_back(std::move(*term));
        begin = at + 1;
    }
    parsed.query = std::move(query);
    return parsed;
}

Query queryOfWords(std::string_view word1, std::string_view word2, WordMatch match) {
    Query query;
    query.match = match;
    for (const std::string_view word : {word1, word2}) {
        // An empty word2 means one word only. As a term it would be found in every verse.
        if (word.empty()) continue;
        query.terms.push_back(
            QueryTerm{.kind = QueryTerm::Kind::Substring, .typed = std::string(word), .text = folded(word, match), .words = {}, .forms = {}});
    }
    query.label = wordsLabel(word1, word2);
    return query;
}

std::string notFoundLine(std::string_view label, std::string_view scope) {
    std::string line("Recherche terminée. Votre recherche "_cp437);
    // The label brings its own brackets, while the scope gets them here.
    line += label;
    line += " ne se trouve pas dans (";
    line += upperCase(scope);
    line += ").";
    return line;
}

}  // namespace lumavers
