/*
 * Checks how parseReference turns a typed line into a book abbreviation, a file name, a verse
 * reference and the end of a range, or into the failure that stopped it. Two tables drive it: one
 * for short abbreviations, separators and each kind of failure, one for full book names and verse
 * ranges. Every row takes the path of the prompt, to CP437 and then to lower case, before it is
 * parsed. Rows that fail still state the fields filled in up to that point, since these are
 * compared too.
 */
#include <gtest/gtest.h>

#include "search/ReferenceParse.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {
namespace {

TEST(ReferenceParseTest, TypedLines) {
    using F = ReferenceFailure;
    struct Case {
        const char* typed;  // as typed; the prompt lower-cases it first
        F failure;
        const char* abbrev;
        const char* fileName;
        // What follows the space that ends the book, kept as typed apart from the separator after
        // the chapter: "jn 21:25 x:y" gives "21.25 x:y", the second colon untouched.
        const char* verseRef;
    };
    // The rows fix the order of the checks. A line without a space stops first, then an empty
    // abbreviation, then an unknown book, and the chapter comes last: "xx 0" reports the book
    // although 0 is no valid chapter either. The book ends at one space, so the second blank of
    // "jn  3.16" stays in the reference and makes the chapter bad. An unknown book leaves its
    // abbreviation as the file name, without ".txt".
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
        // The usual abbreviations of French editions.
        {"Rm 8.28", F::None, "ro", "ro.txt", "8.28"},
        {"2 Tm 3.16", F::None, "2ti", "2ti.txt", "3.16"},
        {"2Tm 3.16", F::None, "2ti", "2ti.txt", "3.16"},
        {"Hé 11.1", F::None, "he", "he.txt", "11.1"},
        {"Qo 1.2", F::None, "ec", "ec.txt", "1.2"},
        {"Jb 1.1", F::None, "job", "job.txt", "1.1"},
        {"es 53.5", F::None, "es", "es.txt", "53.5"},
    };
    BookCatalogue catalogue;
    for (const Case& c : cases) {
        const ParsedReference parsed = parseReference(lowerCase(utf8ToCp437(c.typed)), catalogue);
        EXPECT_EQ(parsed.failure, c.failure) << c.typed;
        // Without a space nothing is split off, so the empty strings in those rows are never
        // compared.
        if (parsed.failure == F::NoSpace) continue;
        EXPECT_EQ(parsed.bookAbbrev, c.abbrev) << c.typed;
        EXPECT_EQ(parsed.bookFileName, c.fileName) << c.typed;
        EXPECT_EQ(parsed.verseRef, c.verseRef) << c.typed;
    }
}

// Book names as French readers write them, and verse ranges: the book is the
// catalogue's abbreviation whatever was typed, a range shows its first verse.
TEST(ReferenceParseTest, BookNamesAndRanges) {
    using F = ReferenceFailure;
    struct Case {
        const char* typed;  // UTF-8 as typed; the prompt lower-cases it first
        F failure;
        const char* abbrev;
        const char* verseRef;
        // Takes the chapter of the first verse when the typed end names none: "3.16-18" ends at
        // "3.18", while "3.36-4.2" keeps "4.2".
        const char* rangeEnd;
    };
    // A leading number joins the book when a reference still follows: "1 jn 1.1" is 1jn, but "1
    // jn" is split at its one space into "1" and "jn". A malformed range is no failure: "3.16-x"
    // stays whole in the verse reference with an empty end, and so does "3-4", which has no verse.
    const Case cases[] = {
        {"jean 3.16", F::None, "jn", "3.16", ""},
        {"Jean 3:16", F::None, "jn", "3.16", ""},
        {"JEAN 3,16", F::None, "jn", "3.16", ""},
        {"Genèse 1.1", F::None, "ge", "1.1", ""},
        {"genese 1.1", F::None, "ge", "1.1", ""},
        {"GENÈSE 1.1", F::None, "ge", "1.1", ""},  // È has no CP437 byte: typed, it is E
        {"ÉPHÉSIENS 2.8", F::None, "ep", "2.8", ""},
        {"ésaïe 53.5", F::None, "es", "53.5", ""},
        {"1 jean 1.1", F::None, "1jn", "1.1", ""},
        {"1jean 1.1", F::None, "1jn", "1.1", ""},
        {"1 Jean 1.1", F::None, "1jn", "1.1", ""},
        {"1 jn 1.1", F::None, "1jn", "1.1", ""},
        {"3 jn 1.2", F::None, "3jn", "1.2", ""},
        {"2 co 5.17", F::None, "2co", "5.17", ""},
        {"1 s 3.10", F::None, "1s", "3.10", ""},
        {"apocalypse 22.21", F::None, "ap", "22.21", ""},
        {"Actes des Apôtres 2.1", F::None, "ac", "2.1", ""},
        {"actes des apotres 2.1", F::None, "ac", "2.1", ""},
        {"actes 2.1", F::None, "ac", "2.1", ""},
        {"cantique des cantiques 2.4", F::None, "ca", "2.4", ""},
        {"cantique 2.4", F::None, "ca", "2.4", ""},
        {"corinthiens 13.4", F::None, "1co", "13.4", ""},  // as the scope screen spells 1co
        {"1 corinthiens 13.4", F::None, "1co", "13.4", ""},
        {"1 chronique 1.1", F::None, "1ch", "1.1", ""},
        {"2 chroniques 7.14", F::None, "2ch", "7.14", ""},
        {"psaumes 23", F::None, "ps", "23", ""},
        {"Psaume 23.1", F::None, "ps", "23.1", ""},  // a psalm named alone
        {"job 1.1", F::None, "job", "1.1", ""},
        {"jean  3.16", F::BadChapter, "jn", " 3.16", ""},
        {"jean x", F::BadChapter, "jn", "x", ""},
        {"jean 0.1", F::BadChapter, "jn", "0.1", ""},
        {"jeanne 3.16", F::AbbreviationNotFound, "jeanne", "3.16", ""},
        {"4 jean 1.1", F::AbbreviationNotFound, "4", "jean 1.1", ""},
        {"1 jn", F::AbbreviationNotFound, "1", "jn", ""},
        {"bible 1.1", F::AbbreviationNotFound, "bible", "1.1", ""},
        // Ranges: the first verse is looked up.
        {"jn 3.16-18", F::None, "jn", "3.16", "3.18"},
        {"jn 3:16-18", F::None, "jn", "3.16", "3.18"},
        {"jn 3,16-18", F::None, "jn", "3.16", "3.18"},
        {"jean 3.16-18", F::None, "jn", "3.16", "3.18"},
        {"jn 3.36-4.2", F::None, "jn", "3.36", "4.2"},
        {"jn 3:36-4:2", F::None, "jn", "3.36", "4.2"},
        {"jn 3.16-", F::None, "jn", "3.16-", ""},
        {"jn 3.16-x", F::None, "jn", "3.16-x", ""},
        {"jn 3.16-18 x", F::None, "jn", "3.16-18 x", ""},
        {"jn 3.16-4.", F::None, "jn", "3.16-4.", ""},
        {"jn 3-4", F::None, "jn", "3-4", ""},
    };
    BookCatalogue catalogue;
    for (const Case& c : cases) {
        // Conversion comes before lowering because lowerCase is given CP437 bytes here; "GENÈSE"
        // thus reaches the parser as "genese", and must be found without its accent.
        const ParsedReference parsed = parseReference(lowerCase(utf8ToCp437(c.typed)), catalogue);
        EXPECT_EQ(parsed.failure, c.failure) << c.typed;
        EXPECT_EQ(parsed.bookAbbrev, c.abbrev) << c.typed;
        // An unknown book has no ".txt" name to compare. BadChapter rows are still checked,
        // because the book is resolved before the chapter is read: "jean x" must give jn.txt.
        if (c.failure != F::AbbreviationNotFound) {
            EXPECT_EQ(parsed.bookFileName, std::string(c.abbrev) + ".txt") << c.typed;
        }
        EXPECT_EQ(parsed.verseRef, c.verseRef) << c.typed;
        // Compared on failures and plain references too, so that an end appearing where no range
        // was typed is caught.
        EXPECT_EQ(parsed.rangeEnd, c.rangeEnd) << c.typed;
    }
}

}  // namespace
}  // namespace lumavers
