// The two rules of the word search side by side on one small book: the
// default one (capitals A to Z only, accents exact) and the accent-blind one
// of --sans-accents, with the verses each keeps and how it shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordsearch/WordSearchFixtures.h"
#include "textstore/WordMatch.h"
#include "search/Query.h"
#include "search/VerseMatch.h"
#include "search/WordFind.h"

namespace lumavers::test {
namespace {

// The same names stand here bare, with a small accent and with a capital one. The default rule
// lowers only A to Z, so É and é remain different bytes and each spelling picks other verses.
const std::vector<std::string> kBook = {
    "1.1    L'Éternel parla à Moïse.",
    "1.2    Son amour est éternel, éternellement.",
    "1.3    ETERNEL est son nom.",
    "1.4    Jésus pleura.",
    "1.5    JÉSUS répondit: cœur pur.",  // œ is written "oe": CP437 has no œ
    "1.6    Le cœur de Jesus.",
    "1.7    Mon Père travaille.",
};

TEST(AccentBlindTest, EachRuleKeepsItsVersesAndShowsTheirWordsInCapitals) {
    struct Case {
        const char* typed;
        const char* label;  // as the announcement shows it: A to Z lowered, the rest as typed
        std::vector<std::string> byDefault, accentBlind;
    };
    // By default Éternel is compared as É followed by ternel: it meets 1.1, but not 1.2 with its
    // small é, nor 1.3 with its bare E. The capitals cover just the matched bytes, even inside a
    // longer word (ÉTERNELlement), and by default they reach only a to z (éTERNEL). A comma asks
    // for both words in one verse, so 1.4, which has Jésus without cœur, is left out.
    const Case cases[] = {
        {"eternel", "(eternel)", {" -JN 1.3    ETERNEL est son nom."},
         {" -JN 1.1    L'ÉTERNEL parla à Moïse.", " -JN 1.2    Son amour est ÉTERNEL, ÉTERNELlement.",
          " -JN 1.3    ETERNEL est son nom."}},
        {"éternel", "(éternel)", {" -JN 1.2    Son amour est éTERNEL, éTERNELlement."},
         {" -JN 1.1    L'ÉTERNEL parla à Moïse.", " -JN 1.2    Son amour est ÉTERNEL, ÉTERNELlement.",
          " -JN 1.3    ETERNEL est son nom."}},
        {"Éternel", "(Éternel)", {" -JN 1.1    L'ÉTERNEL parla à Moïse."},
         {" -JN 1.1    L'ÉTERNEL parla à Moïse.", " -JN 1.2    Son amour est ÉTERNEL, ÉTERNELlement.",
          " -JN 1.3    ETERNEL est son nom."}},
        {"ETERNEL", "(eternel)", {" -JN 1.3    ETERNEL est son nom."},
         {" -JN 1.1    L'ÉTERNEL parla à Moïse.", " -JN 1.2    Son amour est ÉTERNEL, ÉTERNELlement.",
          " -JN 1.3    ETERNEL est son nom."}},
        {"jesus", "(jesus)", {" -JN 1.6    Le coeur de JESUS."},
         {" -JN 1.4    JÉSUS pleura.", " -JN 1.5    JÉSUS répondit: coeur pur.", " -JN 1.6    Le coeur de JESUS."}},
        {"JÉSUS", "(jÉsus)", {" -JN 1.5    JÉSUS répondit: coeur pur."},
         {" -JN 1.4    JÉSUS pleura.", " -JN 1.5    JÉSUS répondit: coeur pur.", " -JN 1.6    Le coeur de JESUS."}},
        {"cœur", "(coeur)", {" -JN 1.5    JÉSUS répondit: COEUR pur.", " -JN 1.6    Le COEUR de Jesus."},
         {" -JN 1.5    JÉSUS répondit: COEUR pur.", " -JN 1.6    Le COEUR de Jesus."}},
        {"cœur,jesus", "(coeur) et (jesus)", {" -JN 1.6    Le COEUR de JESUS."},
         {" -JN 1.5    JÉSUS répondit: COEUR pur.", " -JN 1.6    Le COEUR de JESUS."}},
        // è has no capital in CP437: it stays as it is.
        {"pere", "(pere)", {}, {" -JN 1.7    Mon PèRE travaille."}},
    };
    ProgramRun::writeBook("s-jn.txt", kBook);
    for (const Case& c : cases) {
        for (const WordMatch match : {WordMatch::Default, WordMatch::AccentBlind}) {
            const std::vector<std::string>& expected = match == WordMatch::Default ? c.byDefault : c.accentBlind;
            const std::string rule = match == WordMatch::Default ? " (default)" : " (accent-blind)";
            ProgramRun run(match);
            startSearch(run, "jn", c.typed);
            // Both rules must announce the same label: JÉSUS shows as jÉsus even where the search
            // itself ignores the accent.
            const std::string announcement = "Veillez patienter pendant la recherche de " + std::string(c.label) + "...";
            EXPECT_TRUE(run.shows(announcement)) << c.typed << rule << "\n" << run.screenText();
            EXPECT_EQ(walkThroughSearch(run), expected) << c.typed << rule;
            if (expected.empty()) {
                EXPECT_TRUE(run.shows("Recherche terminée. Votre recherche " + std::string(c.label) +
                                      " ne se trouve pas dans (JN)."))
                    << c.typed << rule;
            }
        }
    }
}

// What key t saves is each verse as the book holds it, without the capitals;
// the header shows the words as typed.
TEST(AccentBlindTest, ASaveAllKeepsTheVersesOwnBytes) {
    ProgramRun::writeBook("s-jn.txt", kBook);
    ProgramRun run(WordMatch::AccentBlind);
    startSearch(run, "jn", "Éternel");
    run.press("t");
    // The first three lines of kBook are the verses this rule keeps for Éternel. As the expected
    // text is built from kBook itself, a capital left from the display, such as ÉTERNEL in 1.1,
    // would fail here.
    EXPECT_EQ(TempFolder::read("lumavers.txt"), wordHeader("(Éternel)") + " -JN " + kBook[0] + "\r\n -JN " + kBook[1] +
                                                    "\r\n -JN " + kBook[2] + "\r\n\r\n\r\n");
}

TEST(AccentBlindTest, EveryAccentedLetterMeetsItsBareLetterInEitherCase) {
    struct Row {
        const char* letters;  // UTF-8, every one a CP437 byte
        char bare;
    };
    // Both æ and Æ fold to the æ byte, not to ae: foldByte gives one byte for one byte, so two
    // letters cannot be its result.
    const Row rows[] = {
        {"aAàâäåÄÅá", 'a'}, {"cCçÇ", 'c'}, {"eEéèêëÉ", 'e'}, {"iIîïìí", 'i'}, {"nNñÑ", 'n'},
        {"oOôöòóÖ", 'o'},   {"uUûüùúÜ", 'u'}, {"yYÿ", 'y'}, {"æÆ", '\x91'},
    };
    for (const Row& row : rows) {
        // Converted before the loop, since é is two bytes in UTF-8 and foldByte would be handed
        // halves of letters.
        for (const char c : utf8ToCp437(row.letters)) {
            EXPECT_EQ(foldByte(c, WordMatch::AccentBlind), row.bare) << row.letters << " " << cp437ToUtf8({&c, 1});
        }
    }
    // The other bytes are lowered as A to Z are, like the default rule does.
    for (int b = 0; b < 256; ++b) {
        // The counter is an int because a char could never reach 256 and end the loop.
        const char c = static_cast<char>(b);
        EXPECT_EQ(foldByte(c, WordMatch::Default), toLowerAscii(c)) << b;
        bool listed = false;
        for (const Row& row : rows) listed = listed || utf8ToCp437(row.letters).find(c) != std::string::npos;
        // Listed bytes were checked against their rows above; B, for one, is in no row and must
        // come out as b.
        if (!listed) {
            EXPECT_EQ(foldByte(c, WordMatch::AccentBlind), toLowerAscii(c)) << b;
        }
    }
}

TEST(AccentBlindTest, CapitalsAreCp437sOwnWhereItHasThem) {
    struct Case {
        const char* line;
        const char* word;  // folded
        const char* byDefault;
        const char* accentBlind;
    };
    // The default column equals the line in every case: the word is either missed, as ete against
    // été, or, for æ, found but left small because only a to z get capitals there. The
    // accent-blind column raises é, ç and æ, while à, ë and ú stay small for want of a CP437
    // capital.
    const Case cases[] = {
        {"été ÉTÉ Été", "ete", "été ÉTÉ Été", "ÉTÉ ÉTÉ ÉTÉ"},
        {"leçon", "lecon", "leçon", "LEÇON"},
        {"là-bas, père", "la", "là-bas, père", "Là-bas, père"},
        {"Noël, ÿ", "noel", "Noël, ÿ", "NOëL, ÿ"},
        {"Ænée æ", "\x91", "Ænée æ", "Ænée Æ"},
        {"Ñandú", "nandu", "Ñandú", "ÑANDú"},
    };
    for (const Case& c : cases) {
        for (const bool accentBlind : {false, true}) {
            std::string line = "1.1 " + utf8ToCp437(c.line);
            const Query query = *parseQuery(c.word, accentBlind).query;
            VerseFound found;
            std::string lowerText;
            // matchVerse fills found and lowerText, which highlightVerse then reads, so the order
            // of the two calls matters. Without a match the line must stay as it was; with one,
            // the span starts behind the number, so only the verse text is changed.
            if (matchVerse(line, query, found, lowerText)) {
                highlightVerse(std::span<char>(line).subspan(found.textStart), query, found, lowerText);
            }
            EXPECT_EQ(cp437ToUtf8(line), std::string("1.1 ") + (accentBlind ? c.accentBlind : c.byDefault)) << c.line;
        }
    }
}

}  // namespace
}  // namespace lumavers::test
