/*
 * Feeds typed queries through splitQuery and compares both words and the label, going to CP437 for
 * the call and back to UTF-8 for the comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/Cp437.h"
#include "search/Query.h"

namespace lumavers::test {
namespace {

TEST(WordQueryTest, SplitAtTheFirstComma) {
    struct Case {
        std::string typed;  // already lower-cased, as the prompt hands it over
        std::string word1, word2, label;
    };
    // Blanks stay in the words and later commas stay in the second: "a,b,c" gives "a" and "b,c".
    // An empty second word drops the "et" part of the label.
    const Case cases[] = {
        {"jésus,amour", "jésus", "amour", "(jésus) et (amour)"},
        {"amour,", "amour", "", "(amour)"},
        {"amour, paix", "amour", " paix", "(amour) et ( paix)"},
        {"a,b,c", "a", "b,c", "(a) et (b,c)"},
        {"Éternel", "Éternel", "", "(Éternel)"},
        {" a", " a", "", "( a)"},
        {"amour ", "amour ", "", "(amour )"},
        {",paix", "", "paix", "() et (paix)"},
    };
    for (const Case& c : cases) {
        const WordQuery query = splitQuery(utf8ToCp437(c.typed));
        EXPECT_EQ(cp437ToUtf8(query.word1), c.word1) << c.typed;
        EXPECT_EQ(cp437ToUtf8(query.word2), c.word2) << c.typed;
        EXPECT_EQ(cp437ToUtf8(query.label), c.label) << c.typed;
    }
}

}  // namespace
}  // namespace lumavers::test
