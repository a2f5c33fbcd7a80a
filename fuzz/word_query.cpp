// A typed word query and a verse line, any bytes: the query splits into its
// words without losing text, a verse is selected exactly when it holds them,
// and the capitals of the shown verse fall only on the words found.
//
// Input: the query line, a line feed, then the verse line.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "text/CaseRules.h"
#include "textstore/BookCatalogue.h"
#include "textstore/VerseLine.h"
#include "search/WordFind.h"
#include "search/Query.h"
#include "search/VerseMatch.h"

using namespace lumavers;
using fuzz::require;

namespace {

// Marks every place where word stands in text, overlapping or not.
void markOccurrences(std::vector<bool>& marks, const std::string& text, const std::string& word) {
    if (word.empty()) return;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        for (std::size_t i = at; i < at + word.size(); ++i) marks[i] = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lf = input.find('\n');
    const std::string typed = lowerCase(input.substr(0, lf));
    std::string_view verse = lf == std::string_view::npos ? std::string_view{} : input.substr(lf + 1);
    verse = verse.substr(0, verse.find('\n'));

    const WordQuery query = splitQuery(typed);
    require(query.word1.find(',') == std::string::npos, "the first word ends at the first comma");
    if (typed.find(',') == std::string::npos) {
        require(query.word1 == typed && query.word2.empty(), "a query without a comma is one word");
    } else {
        require(query.word1 + "," + query.word2 == typed, "the two words and their comma make the query");
    }
    require(query.label == "(" + query.word1 + ")" + (query.word2.empty() ? "" : " et (" + query.word2 + ")"),
            "the label names the words");
    if (query.word1.empty()) return 0;  // the prompt asks again

    // What the scan does with a line it has read.
    std::string line(verse);
    toDisplayLine(line, BookCatalogue::kItems[size % BookCatalogue::kBooks]);
    std::string lower;
    lowerInto(lower, line);
    require(lower == lowerCase(line), "the lower-cased line");
    const std::size_t pos1 = findWord(lower, query.word1, 1);
    const std::size_t pos2 = query.word2.empty() ? 0 : findWord(lower, query.word2, 1);
    require((pos1 != 0) == (lower.find(query.word1) != std::string::npos), "word 1 is found where it stands");
    if (!query.word2.empty()) {
        require((pos2 != 0) == (lower.find(query.word2) != std::string::npos), "word 2 is found where it stands");
    }
    if (pos1 == 0 || (!query.word2.empty() && pos2 == 0)) return 0;
    require(lower.compare(pos1 - 1, query.word1.size(), query.word1) == 0, "word 1 stands at its position");

    require(findWordIgnoringCapitals(line, query.word1, 1) == pos1, "word 1 is found ignoring capitals");
    if (pos2 != 0) require(findWordIgnoringCapitals(line, query.word2, 1) == pos2, "word 2 is found ignoring capitals");

    // The verse as the scan matches and shows it: the book line, its text
    // behind the chapter.verse.
    const Query words = queryOfWords(query.word1, query.word2);
    const std::string bookLine(verse);
    const std::string lowerBook = lowerCase(bookLine);
    VerseFound found;
    std::string lowerText;
    const bool selected = matchVerse(bookLine, words, found, lowerText);
    const std::string_view text = std::string_view(lowerBook).substr(found.textStart);
    require(selected == (text.find(query.word1) != std::string_view::npos &&
                         (query.word2.empty() || text.find(query.word2) != std::string_view::npos)),
            "a verse is selected exactly when its text holds the words");
    if (!selected) return 0;
    std::string shown = bookLine;
    highlightVerse(std::span<char>(shown).subspan(found.textStart), words, found, lowerText);
    require(shown.size() == bookLine.size(), "capitals keep the length");
    require(lowerCase(shown) == lowerBook, "capitals change only the case");
    require(shown.compare(found.textStart + found.positions[0] - 1, query.word1.size(), upperCase(query.word1)) == 0,
            "the first match is in capitals");
    std::vector<bool> marks(lowerBook.size(), false);
    markOccurrences(marks, lowerBook, query.word1);
    markOccurrences(marks, lowerBook, query.word2);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        require(shown[i] == bookLine[i] || (marks[i] && i >= found.textStart), "capitals only on the searched words");
    }
    return 0;
}
