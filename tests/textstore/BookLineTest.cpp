/*
 * Checks the conversion of a book line in place: a line that is valid UTF-8 throughout becomes
 * CP437, and a line with a malformed sequence keeps its bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "textstore/BookLine.h"

namespace lumavers {
namespace {

TEST(BookLineTest, Utf8LinesBecomeCp437AndOthersStayAsRead) {
    struct Case {
        const char* name;
        std::string read;
        std::string expected;  // CP437
    };
    const Case cases[] = {
        {"ASCII", "1.1    Au commencement", "1.1    Au commencement"},
        {"CP437 accents", "1.1    cr\x82\x82 \x85 J\x82sus", "1.1    cr\x82\x82 \x85 J\x82sus"},
        {"CP437 box drawing and control bytes", "\xc9\xcd\xbb\x01\x1b[2J", "\xc9\xcd\xbb\x01\x1b[2J"},
        {"UTF-8 accents", "1.1    créé à Jésus Élie", "1.1    cr\x82\x82 \x85 J\x82sus \x90lie"},
        {"a curly apostrophe and quotes", "3.16    qu’il « dit » “oui”", "3.16    qu'il \xae dit \xaf \"oui\""},
        {"letters CP437 lacks", "cœur Œuvre À Ê …", "coeur OEuvre A E ..."},
        {"a byte-order mark, a soft hyphen and zero-width characters", "\xef\xbb\xbf" "1.1 lu\xc2\xadmi\xe2\x80\x8bre",
         "1.1 lumire"},
        {"direction marks, embeddings and isolates", "1.1 \u200e\u202bJ\u00e9sus\u202c \u2066a\u2067b\u2068c\u2069\u200f",
         "1.1 J\x82sus abc"},
        {"a character with no stand-in", "neige ☃ é", "neige ? \x82"},
        {"a glyph of the control positions", "♥ é", "? \x82"},
        {"UTF-8 cut short at the end", "é\xc3", "é\xc3"},
        {"an overlong form", "\xc0\xaf \xc3\xa9", "\xc0\xaf \xc3\xa9"},
        {"a surrogate", "\xed\xa0\x80 \xc3\xa9", "\xed\xa0\x80 \xc3\xa9"},
        {"a long ASCII run before the first accent", std::string(40, 'a') + "é", std::string(40, 'a') + "\x82"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        std::string line = c.read;
        acceptUtf8BookLine(line);
        EXPECT_EQ(line, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace lumavers
