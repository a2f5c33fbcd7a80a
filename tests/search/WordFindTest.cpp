#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "search/WordFind.h"

namespace lumavers::test {
namespace {

TEST(WordFindTest, FirstOccurrenceFromAPosition) {
    struct Case {
        const char* name;
        std::string_view text, word;
        std::size_t from, found;
    };
    const Case cases[] = {
        {"at the start", "amour", "am", 1, 1},
        {"counted from 1", "la paix", "paix", 1, 4},
        {"from the occurrence itself", "la paix", "paix", 4, 4},
        {"from behind it", "la paix", "paix", 5, 0},
        {"the second one", "aa aa", "aa", 2, 4},
        {"ending the text", "la paix", "x", 7, 7},
        {"from past the end", "paix", "p", 5, 0},
        {"longer than the text", "pa", "paix", 1, 0},
        {"spaces must match", "la paix", " paix", 1, 3},
        {"a comma must match", "paix, amour", ",a", 1, 0},
        {"bytes compared exactly", "Paix", "paix", 1, 0},
        {"an empty word is never found", "paix", "", 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(findWord(c.text, c.word, c.from), c.found) << c.name;
}

// The word at every place of a line long enough for the search to take it in
// blocks, among near misses: same first byte, same last byte, both but not the
// middle, and a copy cut by the end of the line. The line is held in a buffer
// of its exact size, so a sanitized build sees any read past its end. The
// search that ignores capitals must answer as findWord on the lower-cased
// line, with capitals put in and the neighbours of A-Z in ASCII ('@', '[',
// '`', '{') and CP437 letters standing where a wrong case rule would match.
TEST(WordFindTest, EveryPlaceOfALongLine) {
    const auto inExactBuffer = [](const std::string& text) { return std::vector<char>(text.begin(), text.end()); };
    const auto view = [](const std::vector<char>& bytes) { return std::string_view(bytes.data(), bytes.size()); };
    for (const std::string& word : {std::string("amour"), std::string("a"), std::string("ab"),
                                    std::string("l'amour de"), utf8ToCp437("{x`é")}) {
        for (std::size_t place = 0; place + word.size() <= 70; ++place) {
            std::string made(70, '.');
            for (std::size_t i = 0; i + word.size() <= made.size(); i += word.size() + 1) {
                made.replace(i, word.size(), word);
                made[i + (i / 2) % word.size()] = '#';
            }
            made.replace(made.size() - word.size() + 1, word.size() - 1, word.substr(0, word.size() - 1));
            made.replace(place, word.size(), word);
            const std::vector<char> exact = inExactBuffer(made);
            const std::string_view line = view(exact);

            EXPECT_EQ(findWord(line, word, 1), line.find(word) + 1) << word << " at " << place << " in " << made;
            EXPECT_EQ(findWord(line, word, place + 1), place + 1) << word << " from " << place + 1 << " in " << made;
            const std::size_t after = line.find(word, place + 1);
            EXPECT_EQ(findWord(line, word, place + 2), after == std::string::npos ? 0 : after + 1)
                << word << " from " << place + 2 << " in " << made;

            std::string mixed = made;
            for (std::size_t i = 0; i < mixed.size(); ++i) {
                char& c = mixed[i];
                if (i % 3 != place % 3) c = toUpperAscii(c);
                if (i % 4 == 0) c = c == '{' ? '[' : c == '`' ? '@' : c == utf8ToCp437("é")[0] ? utf8ToCp437("É")[0] : c;
            }
            const std::vector<char> mixedBytes = inExactBuffer(mixed);
            const std::string lower = lowerCase(mixed);
            for (const std::size_t from : {std::size_t{1}, place + 1, place + 2}) {
                EXPECT_EQ(findWordIgnoringCapitals(view(mixedBytes), word, from), findWord(lower, word, from))
                    << word << " from " << from << " in " << mixed;
            }
        }
    }
}

}  // namespace
}  // namespace lumavers::test
