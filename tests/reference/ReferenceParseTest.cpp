/*
 * Feeds typed lines through lowerCase and parseReference and compares the failure, the book
 * abbreviation, the book file name and the verse reference with a table. The parser cuts a line at
 * its first space, looks up the left part in the catalogue, then wants a chapter number at the
 * start of the right part. The test writes no book files.
 */
#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "reference/ReferenceParse.h"

namespace lumavers {
namespace {

TEST(ReferenceParseTest, TypedLines) {
    using F = ReferenceFailure;
    // A failed parse still fills fields: on AbbreviationNotFound the file name is the bare
    // abbreviation without .txt, and verseRef holds what follows the space.
    struct Case {
        const char* typed;  // as typed; the prompt lower-cases it first
        F failure;
        const char* abbrev;
        const char* fileName;
        const char* verseRef;
    };
    // Lines with two faults fix which one is reported: "xx 0" has an unknown book and a bad
    // chapter, and the book wins. With two blanks after jn the cut falls at the first, so the rest
    // begins with a blank instead of a digit: BadChapter.
    const Case cases[] = {
        {"jn 3.16", F::None, "jn", "jn.txt", "3.16"},
        {"JN 3.16", F::None, "jn", "jn.txt", "3.16"},
        {"Jn 3.16", F::None, "jn", "jn.txt", "3.16"},
        {"1Jn 5.4", F::None, "1jn", "1jn.txt", "5.4"},
        {"jn 3", F::None, "jn", "jn.txt", "3"},
        {"jn 3.16 x", F::None, "jn", "jn.txt", "3.16 x"},
        {"jn 3.16 ", F::None, "jn", "jn.txt", "3.16 "},
        // The scope words of the word search have no book file.
        {"bi 1.1", F::AbbreviationNotFound, "bi", "bi", "1.1"},
        {"at 3", F::AbbreviationNotFound, "at", "at", "3"},
        {"nt 1.1", F::AbbreviationNotFound, "nt", "nt", "1.1"},
        {"NT 1.1", F::AbbreviationNotFound, "nt", "nt", "1.1"},
        // The usual verse separators right after the chapter number.
        {"jn 3:16", F::None, "jn", "jn.txt", "3.16"},
        {"jn 3,16", F::None, "jn", "jn.txt", "3.16"},
        {"jn 21:25 x:y", F::None, "jn", "jn.txt", "21.25 x:y"},
        {"jn 3:", F::None, "jn", "jn.txt", "3."},
        {"jn 3.16:1", F::None, "jn", "jn.txt", "3.16:1"},  // only right after the chapter
        {"jn 3 :16", F::None, "jn", "jn.txt", "3 :16"},
        {"jn :16", F::BadChapter, "jn", "jn.txt", ":16"},
        {"mi 9", F::None, "mi", "mi.txt", "9"},
        {"jn", F::NoSpace, "", "", ""},
        {"", F::NoSpace, "", "", ""},
        {"jn3.16", F::NoSpace, "", "", ""},
        {" jn 3.16", F::EmptyAbbreviation, "", "", "jn 3.16"},
        {"xx 3.16", F::AbbreviationNotFound, "xx", "xx", "3.16"},
        {"xx 0", F::AbbreviationNotFound, "xx", "xx", "0"},
        {"eof 1.1", F::AbbreviationNotFound, "eof", "eof", "1.1"},
        {"jn  3.16", F::BadChapter, "jn", "jn.txt", " 3.16"},
        {"jn 0.5", F::BadChapter, "jn", "jn.txt", "0.5"},
        {"jn a", F::BadChapter, "jn", "jn.txt", "a"},
        {"jn ", F::BadChapter, "jn", "jn.txt", ""},
        {"q ", F::AbbreviationNotFound, "q", "q", ""},
        {"1 jn", F::AbbreviationNotFound, "1", "1", "jn"},
    };
    BookCatalogue catalogue;
    for (const Case& c : cases) {
        const ParsedReference parsed = parseReference(lowerCase(c.typed), catalogue);
        EXPECT_EQ(parsed.failure, c.failure) << c.typed;
        // Without a space there is nothing to cut, so the other fields are left unchecked.
        if (parsed.failure == F::NoSpace) continue;
        EXPECT_EQ(parsed.bookAbbrev, c.abbrev) << c.typed;
        EXPECT_EQ(parsed.bookFileName, c.fileName) << c.typed;
        EXPECT_EQ(parsed.verseRef, c.verseRef) << c.typed;
    }
}

}  // namespace
}  // namespace lumavers
