/*
 * Cuts a typed query in two at its first comma and builds the label that messages show for it; the
 * line for a search without result combines that label with the scope in capitals.
 */
#include "wordsearch/WordQuery.h"

#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

WordQuery splitQuery(std::string_view line) {
    WordQuery query;
    const std::size_t comma = line.find(',');
    // Without a comma the length is npos, so substr takes the whole line; "a,b,c" gives "a" here
    // and "b,c" below.
    query.word1 = line.substr(0, comma);
    if (comma != std::string_view::npos) query.word2 = line.substr(comma + 1);
    query.label = "(" + query.word1 + ")";
    if (!query.word2.empty()) query.label += " et (" + query.word2 + ")";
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
