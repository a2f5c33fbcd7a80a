/*
 * Tests of the prompt that takes the title of a book or a group of books before a word search.
 * Most cases drive a whole ProgramRun with keys and typed lines, then read rows or colours off its
 * screen. One case calls the prompt function alone and reads the scope it leaves in the program
 * state, where the word prompt and the scan find it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordSearchFixtures.h"

namespace lumavers::test {
namespace {

const std::string kScopeNotFound = "  Désolé! votre requette n'existe pas. Vérifiez que vous n'avez pas d'erreur.";
const std::string kAnyKey = "                    Appuyez sur une touche pour continuer.";

// Colours are off by default; a test that looks at colours has to pass 'o'.
void toScopePrompt(ProgramRun& run, char colour = 'n') {
    run.toModeScreen(colour);
    run.press("m");
}

// The table's text: FixedTextsTest.
TEST(WordScopePromptTest, FullEntryDrawsTheTableInWhiteThenPromptsInMagenta) {
    ProgramRun run;
    toScopePrompt(run, 'o');
    EXPECT_EQ(run.screen().cell(5, 3).fg, 15);
    EXPECT_EQ(run.screen().cell(24, 3).fg, 5);
}

TEST(WordScopePromptTest, TitlesChooseTheScope) {
    writeLibrary();
    struct Case {
        const char* typed;
        std::string firstVerse;  // what the query "ouverture" shows first
    };
    // "BI" and "at" both open at "ge", so the first verse proves where a scope starts, not where
    // it ends. The ends are checked in TheScopeHandedToTheWordPrompt.
    const Case cases[] = {
        {"jn", shownOpening("jn")}, {"JN", shownOpening("jn")}, {"Jn", shownOpening("jn")},
        {"mi", shownOpening("mi")}, {"BI", shownOpening("ge")}, {"at", shownOpening("ge")},
        {"nt", shownOpening("mt")},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        toScopePrompt(run);
        run.typeLine(c.typed);
        EXPECT_EQ(run.row(23), kScopePrompt + c.typed) << "the table stays above the word prompt";
        EXPECT_EQ(run.row(24), kWordPrompt) << c.typed;
        run.typeLine("ouverture");
        const std::vector<std::string> expected = {c.firstVerse, kBrowseLine1, kBrowseLine2};
        EXPECT_EQ(lastLines(run.shownLines(), 3), expected) << c.typed;
    }
}

TEST(WordScopePromptTest, TitlesThatAreNoBookLeadToTheNotFoundScreen) {
    // Capitals are accepted in a title, but blanks around it and a comma behind it are not
    // stripped: " jn" and "jn " are refused where "jn" is taken.
    for (const char* typed : {"eof", "jean", " jn", "jn ", "mt,", "EOF"}) {
        ProgramRun run;
        toScopePrompt(run);
        run.typeLine(typed);
        const std::vector<std::string> expected = {kScopeNotFound, kAnyKey};
        EXPECT_EQ(run.shownLines(), expected) << typed;
        EXPECT_EQ(run.row(7), kScopeNotFound) << typed;
    }
}

TEST(WordScopePromptTest, TheScopeHandedToTheWordPrompt) {
    struct Case {
        const char* typed;
        // Both ends belong to the scope and count from 0: "nt" is 39 to 65, so 65 - 39 + 1 = 27
        // books. A single book has first equal to last.
        std::size_t first, last;  // places in the catalogue
        const char* title;
    };
    // One prompt after the other: each sets the whole scope, whatever the one before.
    const Case cases[] = {
        {"BI", 0, 65, "bi"}, {"nt", 39, 65, "nt"}, {"at", 0, 38, "at"},
        {"Jn", 42, 42, "jn"}, {"nt", 39, 65, "nt"}, {"ap", 65, 65, "ap"}, {"ge", 0, 0, "ge"},
    };
    ProgramRun run(ProgramRun::Entries{});
    for (const Case& c : cases) {
        run.typeLine(c.typed);
        // Set before each prompt, so that finding None afterwards proves the prompt itself reset
        // it.
        run.program().state.notebook.saving = Saving::WholeSearch;
        EXPECT_EQ(runScopePromptOnly(run.program()), Entry::WordPrompt) << c.typed;
        const AppState& s = run.program().state;
        EXPECT_EQ(s.scan.scope.first, c.first) << c.typed;
        EXPECT_EQ(s.scan.scope.last, c.last) << c.typed;
        EXPECT_EQ(s.scan.scope.title, c.title) << c.typed;
        EXPECT_EQ(s.notebook.saving, Saving::None) << c.typed;
    }
}

TEST(WordScopePromptTest, WithColoursOffNoColourIsSet) {
    ProgramRun run;
    toScopePrompt(run, 'n');
    // Holds the run by reference, so the second call looks at the screen as it is after "jean".
    const auto noColourSet = [&run] {
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kColumns; ++c) {
                if (run.screen().cell(r, c).fg != kDefaultColour) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(noColourSet()) << "the table and the prompt";
    run.typeLine("jean");
    EXPECT_TRUE(noColourSet()) << "the not-found screen";
}

}  // namespace
}  // namespace lumavers::test
