/*
 * Tests of the line typed at the word prompt: plain queries of one or two words, queries with
 * signs, the accent switch, editor and help commands, and lines that are no query. Each test types
 * into a ProgramRun whose scope is the book "jn" and compares the rows shown. The fixture writes
 * the same short book before each test, and the expected verses and counts all come from its seven
 * lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordSearchFixtures.h"

namespace lumavers::test {
namespace {

class WordPromptTest : public ::testing::Test {
protected:
    // The counts below depend on these verses: "amour" is in 1.1, 1.2 and 1.5, "sel" in 1.6 and
    // 1.7, "éternel" in 1.4 alone. A verse added with one of these words changes the expected
    // counts and hints.
    void SetUp() override {
        ProgramRun::writeBook("s-jn.txt", {
            "1.1    Jésus dit: l'amour est patient.",
            "1.2    L'amour, paix et joie.",
            "1.3    a,b,c sont des lettres.",
            "1.4    L'Éternel est bon; l'éternel.",
            "1.5    Amour collé,paix.",
            "1.6    Le sel de la terre.",
            "1.7    Une selle.",
        });
    }
};

TEST_F(WordPromptTest, QueriesAreSplitLabelledAndSearched) {
    struct Case {
        const char* typed;
        std::string label;
        std::string firstVerse;
    };
    // Only the first comma splits: "a,b,c" gives "a" and "b,c". An empty second word is dropped,
    // and a blank behind the comma stays part of the word, hence "( paix)". Accented letters keep
    // their case while plain ones do not: "ÉTERNEL" becomes "Éternel", which matches the first
    // word of 1.4 but not the later "éternel", and "jésus" is shown as "JéSUS".
    const Case cases[] = {
        {"Jésus,amour", "(jésus) et (amour)", " -JN 1.1    JéSUS dit: l'AMOUR est patient."},
        {"amour,", "(amour)", " -JN 1.1    Jésus dit: l'AMOUR est patient."},
        {"amour, paix", "(amour) et ( paix)", " -JN 1.2    L'AMOUR, PAIX et joie."},
        {"a,b,c", "(a) et (b,c)", " -JN 1.3    A,B,C sont des lettres."},
        {"ÉTERNEL", "(Éternel)", " -JN 1.4    L'ÉTERNEL est bon; l'éternel."},
        {" paix", "( paix)", " -JN 1.2    L'amour, PAIX et joie."},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        run.toWordPrompt();
        run.typeLine(c.typed);
        const std::vector<std::string> expected = {kWordPrompt + c.typed,
                                                   "Veillez patienter pendant la recherche de " + c.label + "...",
                                                   c.firstVerse, kBrowseLine1, kBrowseLine2};
        EXPECT_EQ(lastLines(run.shownLines(), 5), expected) << c.typed;
    }
}

TEST_F(WordPromptTest, BlankLinesAndAnEmptyFirstWordOnlyPromptAgain) {
    for (const char* typed : {"", "   ", ",paix", ",", ",,"}) {
        ProgramRun run;
        run.toWordPrompt();
        run.typeLine(typed);
        std::string typedLine = kWordPrompt + typed;
        // Rows are read without their trailing blanks, so the expected text loses them too: three
        // typed blanks must look like an empty line.
        typedLine.erase(typedLine.find_last_not_of(' ') + 1);
        EXPECT_EQ(run.row(23), typedLine) << '"' << typed << '"';
        EXPECT_EQ(run.row(24), kWordPrompt) << '"' << typed << '"';
        // No book was opened, so no search began, not even for ",paix" whose second word could
        // have been searched.
        EXPECT_FALSE(run.files().isOpen(1)) << '"' << typed << '"';
    }
}

TEST_F(WordPromptTest, EditorKeysAndTheHelpComeBackToThePrompt) {
    ProgramRun run;
    run.toWordPrompt();
    // Here a command is a whole line ended by Enter, unlike at a found verse, where a single key
    // is enough. The line stays on the screen and a new prompt comes below it.
    run.typeLine("o");
    EXPECT_EQ(run.terminal().shellCalls().back().args, std::vector<std::string>{"lumavers.txt"});
    EXPECT_EQ(run.row(23), kWordPrompt + "o");
    EXPECT_EQ(run.row(24), kWordPrompt);
    run.typeLine("7");
    EXPECT_EQ(run.terminal().shellCalls().back().args, std::vector<std::string>{"enseig07.txt"});
    EXPECT_EQ(run.row(24), kWordPrompt);
    run.typeLine("a");
    run.press("q");
    EXPECT_EQ(run.shownLines(), std::vector<std::string>{kWordPrompt}) << "the help clears the screen";
    run.typeLine("paix");
    // The help left the prompt on row 1, so the announcement is on row 2 and the verse on row 3.
    EXPECT_EQ(run.row(3), " -JN 1.2    L'amour, PAIX et joie.") << "the scope is still jn";
}

// A signed query, its label as typed; the highlight on what matched only.
TEST_F(WordPromptTest, SignedQueriesAreLabelledAsTypedAndSearchedByTheirSigns) {
    ProgramRun run;
    run.toWordPrompt();
    run.typeLine("\"ÉTERNEL\",bon");
    // A signed query keeps one pair of brackets around the whole line, not "(…) et (…)". Both
    // forms of the word in 1.4 are raised here, where the plain query "ÉTERNEL" raises only the
    // first.
    EXPECT_EQ(lastLines(run.shownLines(), 4),
              (std::vector<std::string>{"Veillez patienter pendant la recherche de (\"Éternel\",bon)...",
                                        " -JN 1.4    L'ÉTERNEL est BON; l'ÉTERNEL.", kBrowseLine1, kBrowseLine2}));
    run.press("q");
    // One term without a letter or digit refuses the whole line, though "amour" alone would find
    // verses.
    run.typeLine("\"amour\",*");
    EXPECT_EQ(lastLines(run.shownLines(), 2),
              (std::vector<std::string>{"Chaque terme de la recherche doit avoir une lettre ou un chiffre.", kWordPrompt}));
}

// The line s switches the accent rule for the searches that follow; the
// hints under a plain search tell of the whole words and of that rule.
TEST_F(WordPromptTest, TheAccentSwitchAndTheHints) {
    ProgramRun run;
    run.toWordPrompt();
    // The plain "e" does not match "É" or "é", so nothing is found. The hint counts verses, not
    // matches: 1.4 holds the word twice and counts as 1.
    run.typeLine("eternel");
    EXPECT_EQ(lastLines(run.shownLines(), 3),
              (std::vector<std::string>{"Recherche terminée. Votre recherche (eternel) ne se trouve pas dans (JN).",
                                        "Sans tenir compte des accents : 1 verset ; tapez s, puis votre recherche.",
                                        kWordPrompt}));
    run.typeLine("S");
    EXPECT_EQ(lastLines(run.shownLines(), 2),
              (std::vector<std::string>{"Recherche sans tenir compte des accents.", kWordPrompt}));
    run.typeLine("eternel");
    EXPECT_EQ(lastLines(run.shownLines(), 3)[0], " -JN 1.4    L'ÉTERNEL est bon; l'ÉTERNEL.");
    run.press("q");
    run.typeLine("s");
    EXPECT_EQ(lastLines(run.shownLines(), 2),
              (std::vector<std::string>{"Recherche en tenant compte des accents.", kWordPrompt}));
    // amour stands whole wherever it is: no hint; sel stands whole in 1.6
    // and inside "selle" in 1.7; amo only inside words.
    run.typeLine("amour");
    // The first of the three verses is already shown: two spaces bring the others, and the third
    // runs the scan to its end.
    for (int n = 0; n < 3; ++n) run.press(" ");
    EXPECT_EQ(lastLines(run.shownLines(), 3), (std::vector<std::string>{kClosing, foundLine(3), kWordPrompt}));
    run.typeLine("sel");
    run.press("t");
    EXPECT_EQ(lastLines(run.shownLines(), 4),
              (std::vector<std::string>{kClosing, foundLine(2, true),
                                        "En mots entiers : 1 verset ; tapez \"sel\" pour ne trouver que ceux-là.",
                                        kWordPrompt}));
    // "amo" finds the verses with "amour" but never stands alone, so the hint says that whole
    // words would give none.
    run.typeLine("amo");
    run.press("t");
    EXPECT_EQ(lastLines(run.shownLines(), 2)[0], "En mots entiers (\"amo\") : aucun verset.");
}

TEST_F(WordPromptTest, ColoursOfThePromptAndTheAnnouncement) {
    ProgramRun run;
    run.toWordPrompt("jn", 'o');
    EXPECT_EQ(run.screen().cell(24, 2).fg, 1);
    run.typeLine("amour");
    // The announcement, the verse and the two waiting lines take rows 20 to 23; the cells checked
    // below follow from that layout.
    EXPECT_EQ(run.row(20), "Veillez patienter pendant la recherche de (amour)...");
    EXPECT_EQ(run.screen().cell(20, 1).fg, 9);
    EXPECT_EQ(run.screen().cell(21, 2).fg, 8) << "the verse";
    EXPECT_EQ(run.screen().cell(22, 2).fg, 14) << "the waiting lines";
}

}  // namespace
}  // namespace lumavers::test
