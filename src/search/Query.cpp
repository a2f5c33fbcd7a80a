#include "search/Query.h"

#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

void Query::setMatch(WordMatch rule) {
    match = rule;
    for (QueryTerm& term : terms) term.text = folded(term.typed, rule);
}

WordQuery splitQuery(std::string_view line) {
    WordQuery query;
    const std::size_t comma = line.find(',');
    query.word1 = line.substr(0, comma);
    if (comma != std::string_view::npos) query.word2 = line.substr(comma + 1);
    query.label = "(" + query.word1 + ")";
    if (!query.word2.empty()) query.label += " et (" + query.word2 + ")";
    return query;
}

std::optional<Query> parseQuery(std::string_view line, WordMatch match) {
    WordQuery split = splitQuery(line);
    if (split.word1.empty()) return std::nullopt;
    Query query = queryOfWords(split.word1, split.word2, match);
    query.label = std::move(split.label);
    return query;
}

Query queryOfWords(std::string_view word1, std::string_view word2, WordMatch match) {
    Query query;
    query.match = match;
    for (const std::string_view word : {word1, word2}) {
        if (word.empty()) continue;
        query.terms.push_back(QueryTerm{.kind = QueryTerm::Kind::Substring, .typed = std::string(word), .text = {}});
    }
    query.setMatch(match);
    query.label = "(" + std::string(word1) + ")";
    if (!word2.empty()) query.label += " et (" + std::string(word2) + ")";
    return query;
}

std::string notFoundLine(std::string_view label, std::string_view scope) {
    std::string line("Recherche terminée. Votre recherche "_cp437);
    line += label;
    line += " ne se trouve pas dans (";
    line += upperCase(scope);
    line += ").";
    return line;
}

}  // namespace lumavers
