/*
 * Looks up verses through the whole program: books are written to disk, references typed at the
 * prompt, and the rows of the screen compared. The fixture writes the books before each test, and
 * toPrompt takes a fresh run to the reference prompt, with the counter on row 6 and the typed line
 * on row 7. A verse or a message then starts on row 8. Many expectations are fixed row numbers, so
 * a change in the screen's layout shifts them together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScreenTexts.h"
#include "support/TempFolder.h"

namespace lumavers::test {
namespace {

// Stands under a shown verse while the browse waits for a key. Its absence after a lookup means
// that the program is back at the prompt.
const std::string kSpaceBarLine = " ********Pressez la barre d'espacement pour afficher le verset suivant.********";
const std::string kNotFound = "  DESOLÉ! CE VERSET N'EXISTE PAS.";

// The program prints one more blank after the number. It is left out here because row() gives a
// row without its trailing blanks; exactRow() keeps them.
std::string counterLine(int number, const std::string& version = "Quervalin Mirotte") {
    return "          Version (" + version + "). Entrez votre recherche numero " + std::to_string(number);
}

// Index of the last row showing text, 0 when none does.
int lastRow(const ProgramRun& run) {
    // Searched from the bottom, so tests can find the prompt when wrapped messages or a long walk
    // make its row hard to predict.
    for (int r = 25; r >= 1; --r) {
        if (!run.row(r).empty()) return r;
    }
    return 0;
}

// A new fixture object is made for each test, so a book that one test adds is written in that
// test's own body, before its ProgramRun.
class ReferenceSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The s- files belong to the first version, the d- files to the second. 3.1 comes before
        // 3.10 and 3.16, which begin with the same characters, and 21.25 follows chapter 3 at
        // once, so a walk past 3.16 shows that it crosses chapters.
        ProgramRun::writeBook("s-jn.txt", {
            "1.1    Au commencement était la Parole.",
            "1.2    Elle était au commencement avec Dieu.",
            "3.1    Il y avait un homme nommé Nicodème.",
            "3.2    Il vint de nuit.",
            "3.10   Tu es docteur d'Israël.",
            "3.16   Car Dieu a tant aimé le monde.",
            "21.25  Jésus a fait encore beaucoup d'autres choses.",
        });
        // Both lines carry the number 4.4, so only the text typed after it can select the second.
        ProgramRun::writeBook("s-ph.txt", {"4.4 Réjouissez-vous.", "4.4 élevés dans la joie."});
        // The numbers typed stand inside earlier lines, in a verse number and
        // in a verse's text: only the start of a line is looked at.
        ProgramRun::writeBook("s-mc.txt", {
            "1.13   Il fut 40 jours au désert, vers 3.16 heures.",
            "2.3    On lui amena un paralytique.",
            "3.1    Jésus entra de nouveau dans la synagogue.",
            "3.16   Il établit les douze.",
        });
        ProgramRun::writeBook("s-1jn.txt", {"5.3    Car l'amour de Dieu consiste.", "5.4    Parce que tout ce qui est né de Dieu."});
        // The same verse in other words shows which version's file was read; 3.1 is left out so
        // that looking it up here misses.
        ProgramRun::writeBook("d-jn.txt", {"3.16   Dieu a tellement aimé le monde."});
        // 3.10 without 3.1, and an empty line before them.
        ProgramRun::writeBook("s-ro.txt", {
            "1.1    Paul, serviteur de Jésus-Christ.",
            "",
            "3.10   Il n'y a point de juste, pas même un seul.",
            "3.16   La destruction et le malheur sont sur leur route.",
        });
    }
    // The colour answer is o for yes or n for no; the version is s for the first or d for the
    // second.
    void toPrompt(ProgramRun& run, char colour = 'n', char version = 's') {
        run.toModeScreen(colour, version);
        run.press("r");
    }
};

TEST_F(ReferenceSearchTest, FullEntryShowsTheBoxTheCounterAndThePrompt) {
    ProgramRun run;
    toPrompt(run);
    // The box's text: FixedTextsTest.
    EXPECT_TRUE(run.exactRow(6).starts_with(counterLine(1) + " ")) << "the number format ends with a space";
    EXPECT_EQ(run.row(7), " -->");
}

// The first line that begins with the typed text, byte for byte: never a
// line shorter than it, a longer verse number when the verse is missing,
// an exact one with a blank after it.
TEST_F(ReferenceSearchTest, FindsTheFirstLineBeginningWithTheReference) {
    // The typed text must be a prefix of the line. "3.1" is a prefix of "3.10" in ro, but "3.1 "
    // with its blank is not. "3.16   " fits because the book has three blanks there. "mc 16" finds
    // nothing, since 16 stands only inside 3.16.
    const std::pair<const char*, std::string> cases[] = {
        {"jn 3.1", "-JN 3.1    Il y avait un homme nommé Nicodème."},
        {"JN 3.16", "-JN 3.16   Car Dieu a tant aimé le monde."},
        {"jn 3", "-JN 3.1    Il y avait un homme nommé Nicodème."},
        {"jn 3.1 ", "-JN 3.1    Il y avait un homme nommé Nicodème."},
        {"jn 21.25", "-JN 21.25  Jésus a fait encore beaucoup d'autres choses."},
        {"1Jn 5.4", "-1JN 5.4    Parce que tout ce qui est né de Dieu."},
        {"ro 3", "-RO 3.10   Il n'y a point de juste, pas même un seul."},
        {"ro 3.1", "-RO 3.10   Il n'y a point de juste, pas même un seul."},
        {"ro 3.1 ", kNotFound},
        {"ro 3.16", "-RO 3.16   La destruction et le malheur sont sur leur route."},
        {"ro 3.16 x", kNotFound},
        {"ro 3.16   ", "-RO 3.16   La destruction et le malheur sont sur leur route."},
        {"ro 1.10", kNotFound},
        {"mc 3", "-MC 3.1    Jésus entra de nouveau dans la synagogue."},
        {"mc 3.1", "-MC 3.1    Jésus entra de nouveau dans la synagogue."},
        {"mc 3.16", "-MC 3.16   Il établit les douze."},
        {"mc 16", kNotFound},
    };
    for (const auto& [typed, shown] : cases) {
        // A fresh run for each reference puts the counter back to 1 and the result on row 8.
        ProgramRun run;
        toPrompt(run);
        run.typeLine(typed);
        EXPECT_EQ(run.row(8), shown) << typed;
        // A miss returns to the prompt at once, with the next number; a hit stays in the browse.
        EXPECT_EQ(run.row(9), shown == kNotFound ? counterLine(2) : kSpaceBarLine) << typed;
    }
}

TEST_F(ReferenceSearchTest, AMissingVerseSaysSoAndPromptsWithTheNextNumber) {
    ProgramRun run;
    toPrompt(run);
    // The parser does not know how many chapters a book has, so 30 passes it and the miss comes
    // from reading s-jn.txt.
    run.typeLine("jn 30");
    EXPECT_EQ(run.row(8), kNotFound);
    EXPECT_EQ(run.row(9), counterLine(2));
    EXPECT_EQ(run.row(10), " -->");
    // A miss must close the book; only the browse needs it open, to read on from the verse shown.
    EXPECT_FALSE(run.files().isOpen(1));
}

TEST_F(ReferenceSearchTest, SpaceBarWalksToTheEndOfTheBook) {
    ProgramRun run;
    toPrompt(run);
    run.typeLine("jn 3.10");
    // Each verse takes two rows, itself and the space bar line: 3.10 is on rows 8 and 9, 3.16 on
    // 10 and 11. The two presses further down show 21.25 and then reach the end.
    run.press(" ");
    EXPECT_EQ(run.row(10), "-JN 3.16   Car Dieu a tant aimé le monde.");
    EXPECT_EQ(run.row(11), kSpaceBarLine);
    run.press(" ");
    run.press(" ");
    const int last = lastRow(run);
    EXPECT_EQ(run.row(last - 2), "  -LE DERNIER VERSET DE JN EST ATTEINT.");
    EXPECT_EQ(run.row(last - 1), counterLine(2));
    EXPECT_EQ(run.row(last), " -->");
    EXPECT_FALSE(run.files().isOpen(1));
}

// A range, a list or several references are walked to the end of the last
// passage, never on into the book.
TEST_F(ReferenceSearchTest, PassagesAreWalkedToTheirEnd) {
    struct Case {
        const char* typed;
        std::vector<std::string> verses;
        std::vector<std::string> missing;  // lines of passages the book lacks, before the end
    };
    // Passages keep the order typed: "3,16.2" gives verse 16 and then verse 2 of chapter 3. A part
    // without a book, such as 9.9 after "1jn 5", stays in the book before it. However many
    // references a line holds, it raises the counter by one.
    const Case cases[] = {
        {"jn 3.1-2", {"-JN 3.1    Il y avait un homme nommé Nicodème.", "-JN 3.2    Il vint de nuit."}, {}},
        {"jn 3.16; 1jn 5.4; jn 1.2",
         {"-JN 3.16   Car Dieu a tant aimé le monde.", "-1JN 5.4    Parce que tout ce qui est né de Dieu.",
          "-JN 1.2    Elle était au commencement avec Dieu."},
         {}},
        {"Jn 3,16.2", {"-JN 3.16   Car Dieu a tant aimé le monde.", "-JN 3.2    Il vint de nuit."}, {}},
        {"1jn 5; 9.9", {"-1JN 5.3    Car l'amour de Dieu consiste.", "-1JN 5.4    Parce que tout ce qui est né de Dieu."},
         {kNotFound}},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        toPrompt(run);
        run.typeLine(c.typed);
        // One press per verse: the first verse is already shown, so the last press goes past the
        // final one. A missing passage takes no press of its own; its message and the end message
        // come together.
        for (std::size_t n = 0; n < c.verses.size(); ++n) run.press(" ");
        std::vector<std::string> expected;
        for (const std::string& verse : c.verses) expected.insert(expected.end(), {verse, kSpaceBarLine});
        expected.insert(expected.end(), c.missing.begin(), c.missing.end());
        expected.insert(expected.end(), {"  -LE DERNIER VERSET DU PASSAGE EST ATTEINT.", counterLine(2), " -->"});
        const std::vector<std::string> lines = run.shownLines();
        // Must be an ASSERT: with fewer lines than expected, the subtraction below would step
        // before the start of the vector.
        ASSERT_GE(lines.size(), expected.size()) << c.typed;
        // Only the tail is compared, since the box and the prompt stand above it.
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected)
            << c.typed;
        EXPECT_FALSE(run.files().isOpen(1)) << c.typed;
    }
}

// lumavers jn 3.16: the colour question (unless --couleur answered it), then
// the reference prompt with the reference at it, its verse shown; q leads to
// the prompt, and a restart after an error asks no colour again.
TEST_F(ReferenceSearchTest, TheProgramOpensOnTheReferenceOfItsCommandLine) {
    {
        // With no colour given, the question comes first and the reference waits until it is
        // answered.
        ProgramRun run(StartOptions{.colour = std::nullopt, .reference = "jn 3.16", .version = VersionId::First, .settings = nullptr, .studyText = {}});
        EXPECT_EQ(run.row(7), "       Voulez-vous que votre texte soit en couleur? (o)oui ou (n)on?");
        run.press("n");
        EXPECT_EQ(run.row(6), counterLine(1));
        EXPECT_EQ(run.row(7), " -->jn 3.16");
        EXPECT_EQ(run.row(8), "-JN 3.16   Car Dieu a tant aimé le monde.");
        EXPECT_EQ(run.row(9), kSpaceBarLine);
        // A single reference sets no end to the walk, unlike a range or a list, so the space bar
        // goes on from 3.16 to 21.25.
        run.press(" ");
        EXPECT_EQ(run.row(10), "-JN 21.25  Jésus a fait encore beaucoup d'autres choses.") << "the book walked on";
        run.press("q");
        EXPECT_EQ(run.row(12), counterLine(2));
    }
    {
        // The reference has no space after the book, yet it is looked up: the answer is a missing
        // verse, not the message about a missing space.
        ProgramRun run(StartOptions{.colour = true, .reference = "jn3.1-2", .version = VersionId::Second, .settings = nullptr, .studyText = {}});
        EXPECT_EQ(run.row(6), counterLine(1, "Halverance")) << "no colour question; the second version";
        EXPECT_EQ(run.row(8), "  DESOLÉ! CE VERSET N'EXISTE PAS.") << "d-jn.txt has no 3.1";
    }
    {
        // With the colour answered and no reference, neither the question nor the prompt comes
        // first. The row is 31 + 16 + 31 characters between two borders, 80 columns in all.
        ProgramRun run(StartOptions{.colour = false, .reference = {}, .version = VersionId::First, .settings = nullptr, .studyText = {}});
        EXPECT_EQ(run.row(4), "║" + std::string(31, ' ') + "*** Lumavers ***" + std::string(31, ' ') + "║")
            << "--couleur alone: the welcome screen at once";
    }
}

TEST_F(ReferenceSearchTest, HelpFromTheBrowseKeepsTheBookOpen) {
    ProgramRun run;
    toPrompt(run);
    run.typeLine("jn 1.1");
    run.press("a");
    run.press(" ");
    run.press("q");
    // The browse reads the next verse from this file, so help must neither close it nor move its
    // position.
    EXPECT_TRUE(run.files().isOpen(1));
    // The verse is not drawn again after help: the space bar line is alone on row 1, which puts
    // the next verse on row 2.
    EXPECT_EQ(run.shownLines(), std::vector<std::string>{kSpaceBarLine});
    run.press(" ");
    EXPECT_EQ(run.row(2), "-JN 1.2    Elle était au commencement avec Dieu.");
}

TEST_F(ReferenceSearchTest, ParseFailuresExplainAndPromptAgain) {
    // Only the start of a message is given, as the rest wraps onto further rows.
    struct Case {
        const char* typed;
        const char* messageStart;
    };
    const Case cases[] = {
        {"jn", "    Il y a erreur dans votre commande. Vous n'avez pas tapé l'espace juste"},
        {"", "    Il y a erreur dans votre commande. Vous n'avez pas tapé l'espace juste"},
        {" jn 3.16", "    Il y a erreur dans votre commande. Vous n'avez pas tapé correctement un"},
        {"xx 3.16", "    Il y a erreur dans votre commande. Vous n'avez pas écris correctement l'a"},
        {"bi 1.1", "    Il y a erreur dans votre commande. Vous n'avez pas écris correctement l'a"},
        {"at 3", "    Il y a erreur dans votre commande. Vous n'avez pas écris correctement l'a"},
        {"jn 0.5", "    Il y a erreur dans votre commande juste à droite de votre espace. Pour de"},
        {"q ", "    Il y a erreur dans votre commande. Vous n'avez pas écris correctement l'a"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        // Colour is switched on because the colour of the message is checked too.
        toPrompt(run, 'o');
        run.typeLine(c.typed);
        std::string typed = " -->" + std::string(c.typed);
        // Cuts trailing blanks as row() does: "q " is expected as " -->q". The arrow is never
        // blank, so a character to keep is always found, even for an empty line.
        typed.erase(typed.find_last_not_of(' ') + 1);
        EXPECT_EQ(run.row(7), typed) << c.typed;
        EXPECT_TRUE(run.row(8).starts_with(c.messageStart)) << c.typed;
        EXPECT_EQ(run.screen().cell(8, 5).fg, 27) << "blinking light cyan";
        // The message wraps over two or three rows; the counter follows it.
        const int counterRow = lastRow(run) - 1;
        // The message starts on row 8 and takes at least two rows, so the counter cannot stand
        // above row 10.
        EXPECT_GE(counterRow, 10);
        EXPECT_EQ(run.row(counterRow), counterLine(2)) << c.typed;
        EXPECT_EQ(run.row(counterRow + 1), " -->");
    }
}

// Both versions have a 3.16, so the wording proves which file was opened.
TEST_F(ReferenceSearchTest, TheSecondVersionReadsItsOwnFiles) {
    ProgramRun run;
    toPrompt(run, 'n', 'd');
    EXPECT_EQ(run.row(6), counterLine(1, "Halverance"));
    run.typeLine("jn 3.16");
    EXPECT_EQ(run.row(8), "-JN 3.16   Dieu a tellement aimé le monde.");
}

TEST_F(ReferenceSearchTest, ColonAndCommaAfterTheChapterFindTheVerse) {
    for (const char* typed : {"jn 3:16", "jn 3,16"}) {
        ProgramRun run;
        toPrompt(run);
        run.typeLine(typed);
        EXPECT_EQ(run.row(8), "-JN 3.16   Car Dieu a tant aimé le monde.") << typed;
    }
}

// A byte-order mark in front of a CP437 book (an editor's doing) would make
// the first line miss and the next "1.1" match: 1.10.
TEST_F(ReferenceSearchTest, AByteOrderMarkDoesNotHideTheFirstVerse) {
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow and
    // would swallow the 1 of "1.1". The lone byte \x82 is é in CP437 and not valid UTF-8, so
    // despite the mark the file has to be read as CP437.
    TempFolder::write("s-ru.txt", "\xEF\xBB\xBF" "1.1    Du temps des juges, il y eut une famine. \x82\r\n"
                                  "1.10   Elles lui dirent: Non.\r\neof\r\n");
    ProgramRun run;
    toPrompt(run);
    run.typeLine("ru 1.1");
    EXPECT_EQ(run.row(8), "-RU 1.1    Du temps des juges, il y eut une famine. é");
}

TEST_F(ReferenceSearchTest, AccentedTypingReachesThePromptAsCp437) {
    ProgramRun run;
    toPrompt(run);
    // In UTF-8 é is two bytes, in the book's CP437 one. Without conversion the byte for byte match
    // would fail; the first 4.4 line is passed over because its text begins with R.
    run.typeLine("ph 4.4 é");
    EXPECT_EQ(run.row(8), "-PH 4.4 élevés dans la joie.");
}

TEST_F(ReferenceSearchTest, FileFaultsReachTheErrorScreenAndRestart) {
    // Unlike the other books, this one is written with false. A miss in it is a read past the end
    // of the file, where a miss in s-jn.txt only says that the verse does not exist.
    ProgramRun::writeBook("s-ap.txt", {"1.1    Révélation."}, false);
    struct Case {
        const char* typed;
        const char* explanation;
    };
    // The abbreviation ge is known, so the parse succeeds and the fault comes only when the file,
    // which SetUp does not write, is opened.
    const Case cases[] = {
        // The explanation names the file that failed.
        {"ge 1.1", "Fichier non trouvé. (s-ge.txt)"},
        {"ap 2.1", "Entrée dépassant la fin du fichier. (s-ap.txt)"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        toPrompt(run);
        // Raises the counter first; otherwise the final check for 1 would hold even if the restart
        // left it alone.
        run.typeLine("jn 3");  // counter 1, then 2 after this
        run.press("q");
        run.typeLine(c.typed);
        bool found = false;
        // Any line may hold the explanation, so the check does not depend on the layout of the
        // error screen.
        for (const std::string& line : run.shownLines()) found = found || line.find(c.explanation) != std::string::npos;
        EXPECT_TRUE(found) << c.typed << "\n" << run.screenText();
        run.press("\r");
        EXPECT_FALSE(run.files().isOpen(1)) << "the error screen closes every file";
        run.toModeScreen();
        run.press("r");
        EXPECT_EQ(run.row(6), counterLine(1)) << "the restart sets the counter back";
    }
}

}  // namespace
}  // namespace lumavers::test
