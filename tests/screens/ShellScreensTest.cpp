/*
 * Drives the program's screens with keys as a user would and checks the rows, cell colours, exit
 * code and saved file that result. A new ProgramRun waits at the colour question, so a test's keys
 * are a path from there: n or o to the welcome box, a space to the version screen, s or d to the
 * mode screen, m or r to a search. The first key also decides the colours, so checks of the
 * program's own colours start with o and checks of the default ones with n. The last test leaves
 * this path and calls runErrorScreen directly with an error made by hand.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "screens/ShellScreens.h"
#include "support/ProgramRun.h"
#include "support/ScreenTexts.h"
#include "text/NumberedError.h"

namespace lumavers::test {
namespace {

const std::string kSorry1 = "        Désolé! vous devez presser soit la touche (o) pour (oui),";
const std::string kSorry2 = "    soit la touche (n) pour (non) ou soit la touche (q) pour quitter.";
const std::string kFarewell = "                     Que la paix soit avec vous!  Au revoir.";
// Row 2 is what tells the help pages apart, since row 1 is the same box edge on all three.
const std::string kHelpPage2Line2 = "║ ...SUITE                                                                     ║";
const std::string kHelpPage3Line2 = "║ ...SUITE (3)                                                                 ║";

TEST(ColourQuestionTest, AnswersAndWrongKeys) {
    struct Case {
        const char* key;
        bool ends;
        bool welcome;
    };
    // At this first question q and Esc end the program at once, with exit code 0 and without
    // asking whether to quit.
    const Case cases[] = {{"o", false, true}, {"O", false, true}, {"n", false, true}, {"N", false, true},
                          {"q", true, false}, {"Q", true, false}, {"\x1b", true, false}};
    for (const Case& c : cases) {
        ProgramRun run;
        run.press(c.key);
        EXPECT_EQ(run.ended(), c.ends) << c.key;
        if (c.ends) {
            EXPECT_EQ(run.exitCode(), 0) << c.key;
            EXPECT_EQ(run.row(7), kQuestionLine) << "the question stays on the screen after " << c.key;
        }
        if (c.welcome) {
            EXPECT_EQ(run.row(4), "║" + std::string(31, ' ') + "*** Lumavers ***" + std::string(31, ' ') + "║") << c.key;
        }
    }
}

TEST(ColourQuestionTest, WrongKeysPileUpTheSorryLines) {
    ProgramRun run;
    run.press("x");
    run.press("\r");
    // This is one key that arrives as two bytes, a zero and a code. It is built from a list
    // because a string made from a literal would stop at the zero.
    run.press(std::string{'\0', 72});
    // Each wrong key adds an empty row and the two lines, so three keys take rows 8 to 16.
    // shownLines leaves out the empty rows, which is why rows 8 and 11 are checked by themselves.
    const std::vector<std::string> expected = {kQuestionLine, kSorry1, kSorry2, kSorry1, kSorry2, kSorry1, kSorry2};
    EXPECT_EQ(run.shownLines(), expected);
    EXPECT_EQ(run.row(8), "");
    EXPECT_EQ(run.row(11), "");
    // Enough wrong keys scroll the question away.
    for (int i = 0; i < 5; ++i) run.press("z");
    EXPECT_FALSE(run.shows(kQuestionLine));
    run.press("n");
    EXPECT_FALSE(run.ended());
}

// The box's rows: FixedTextsTest.
TEST(WelcomeScreenTest, PlainModeBoxAndNoColourAtAll) {
    ProgramRun run;
    run.press("n");
    EXPECT_EQ(run.cursorRow(), 24);
    for (int r = 1; r <= 23; ++r) {
        // Every box row is exactly 80 characters with its edges in columns 1 and 80.
        EXPECT_EQ(run.screen().cell(r, 80).ch != ' ', true) << r;
        for (int c = 1; c <= 80; ++c) {
            // ASSERT ends the test at the first wrong cell, where EXPECT could report 3680
            // failures, two for each of the 80 cells in 23 rows.
            ASSERT_EQ(run.screen().cell(r, c).fg, kDefaultColour) << r << "," << c;
            ASSERT_EQ(run.screen().cell(r, c).bg, kDefaultColour) << r << "," << c;
        }
    }
    EXPECT_EQ(run.screen().border(), kDefaultColour);
}

TEST(WelcomeScreenTest, ColourModeRainbowRows) {
    ProgramRun run;
    run.press("o");
    const Screen& screen = run.screen();
    // One colour for each group of three characters. The gap at 3 matches the background of these
    // rows, in which a text of colour 3 could not be seen.
    const int rainbow[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int g = 0; g < 15; ++g) {
        for (int k = 0; k < 3; ++k) {
            // Column 1 is the edge and columns 2 to 17 are spaces, so the first group begins in
            // column 18. The last one, g = 14, takes columns 60 to 62, and column 63 is white
            // again.
            const int column = 18 + g * 3 + k;
            EXPECT_EQ(screen.cell(2, column).fg, rainbow[g]) << "first row, group " << g;
            EXPECT_EQ(screen.cell(16, column).fg, rainbow[g] + 16) << "second row, group " << g;
            EXPECT_EQ(screen.cell(2, column).bg, 3);
        }
    }
    EXPECT_EQ(screen.cell(2, 1).fg, 15);
    EXPECT_EQ(screen.cell(2, 17).fg, 15);
    EXPECT_EQ(screen.cell(2, 63).fg, 15);
    EXPECT_EQ(screen.cell(3, 40).fg, 4);   // BIENVENUE DANS
    EXPECT_EQ(screen.cell(3, 80).fg, 15);
    EXPECT_EQ(screen.cell(4, 40).fg, 9);   // *** Lumavers ***
    EXPECT_EQ(screen.cell(5, 40).fg, 1);   // (version  1.2)
    EXPECT_EQ(screen.cell(5, 20).fg, 15);
    EXPECT_EQ(screen.border(), 5);
    EXPECT_EQ(screen.foreground(), 15);
    // The presented programs' names are light blue, the rest of their rows white.
    struct Name {
        int row;
        std::string text;
    };
    for (const Name& name : {Name{10, "lumavers-import"}, Name{11, "lumavers-import"}, Name{17, "SWORD"},
                             Name{18, "SWORD"}}) {
        const std::string row = screen.rowText(name.row);
        const std::size_t at = row.find(name.text);
        ASSERT_NE(at, std::string::npos) << name.row;
        // The offset counts chars, so it gives the column only while rowText has one char for each
        // cell. In UTF-8 text the ║ alone, with its three bytes, would shift it.
        const int column = static_cast<int>(at) + 1;
        EXPECT_EQ(screen.cell(name.row, column).fg, 9) << name.row;
        EXPECT_EQ(screen.cell(name.row, column + static_cast<int>(name.text.size()) - 1).fg, 9) << name.row;
        EXPECT_EQ(screen.cell(name.row, column - 1).fg, 15) << name.row;
        EXPECT_EQ(screen.cell(name.row, column + static_cast<int>(name.text.size())).fg, 15) << name.row;
    }
}

// The common commands of every screen: CommandMatrixTest.
TEST(VersionScreenTest, SAndDChooseTheVersion) {
    for (const char* key : {"s", "S", "d", "D"}) {
        ProgramRun run;
        run.press("n");
        run.press(" ");
        run.press(key);
        EXPECT_EQ(run.row(6), kModeLine) << key;
    }
}

TEST(VersionScreenTest, ColourModeDrawsInDarkGrey) {
    ProgramRun run;
    run.press("o");
    run.press(" ");
    EXPECT_EQ(run.screen().cell(5, 10).fg, 8);
    EXPECT_EQ(run.screen().cell(5, 10).bg, 3);
}

// With a version file beside the books, its name is shown wherever the
// version is named, and the layouts follow the name's length.
TEST(VersionScreenTest, VersionFilesNameTheVersionsEverywhere) {
    struct Case {
        const char* name;
        std::string firstFile, secondFile;  // s-version.txt, d-version.txt
        std::vector<std::string> versionRows;
        std::string first, second;  // the names as shown
    };
    // In the first case the sentence takes 79 characters with names of 17 and 18, and fits one
    // row. In the second the names are cut to 22 and 21 and it would take 87, so it is broken
    // before (ou) and the lines under it move down a row. The files end their lines with CR and LF
    // or with LF alone, and neither may show in a name.
    const Case cases[] = {
        {"two names that fit one row", "King James Version\r\n", "Reina Valera 1909\n",
         {"        Recherchez dans la version (Reina Valera 1909) ou (King James Version).",
          "            Tapez une lettre: -(s) = la version (King James Version)",
          "                              -(d) = la version (Reina Valera 1909)."},
         "King James Version", "Reina Valera 1909"},
        {"two long names, cut and on two rows",
         "King James Version (1769) with Strongs Numbers and Morphology\n", "Nouvelle Edition de Genève 1979\n",
         {"        Recherchez dans la version (Nouvelle Edition de...)", "        ou (King James Version...).",
          "            Tapez une lettre: -(s) = la version (King James Version...)",
          "                              -(d) = la version (Nouvelle Edition de...)."},
         "King James Version...", "Nouvelle Edition de..."},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TempFolder::write("s-version.txt", c.firstFile);
        TempFolder::write("d-version.txt", c.secondFile);
        ProgramRun::writeBook("s-jn.txt", {"3.16    Car Dieu a tant aimé le monde."});
        ProgramRun::writeBook("d-jn.txt", {"3.16    Porque de tal manera amó Dios al mundo."});
        ProgramRun run;
        run.press("n");
        run.press(" ");
        for (std::size_t k = 0; k < c.versionRows.size(); ++k) {
            EXPECT_EQ(run.row(5 + static_cast<int>(k)), c.versionRows[k]) << c.name;
        }
        run.press("s");
        run.press("r");
        EXPECT_EQ(run.row(6), "          Version (" + c.first + "). Entrez votre recherche numero 1") << c.name;
        run.typeLine("jn 3.16");
        run.press("e");
        // The underline is exactly as long as the title above it.
        const std::string title = "          MODE DE RECHERCHE PAR RÉFÉRENCE; VERSION (" + c.first + ").";
        // size() counts bytes: 10 are the leading spaces, and 2 more come from the letters É. The
        // sum holds while the shown names have no accented letter, and the è of Genève is in the
        // part cut away.
        std::string expected = std::string(78, '=') + "\r\n" + title + "\r\n" + std::string(10, ' ') +
                               std::string(title.size() - 12, '-') + "\r\n\r\n";  // two É of two bytes
        expected += "-JN 3.16    Car Dieu a tant aimé le monde.\r\n\r\n\r\n";
        // Second version, word search.
        run.press("v");
        run.press("d");
        run.press("m");
        run.typeLine("jn");
        // The word is typed in small letters and still expected to find (Dios); the saved heading
        // repeats it as typed.
        run.typeLine("dios");
        run.press("e");
        const std::string wordTitle = "             MODE DE RECHERCHE PAR MOT(S); VERSION (" + c.second + ").";
        // The second save adds to the file, so the expected text keeps the first entry and grows.
        expected += std::string(78, '=') + "\r\n" + wordTitle + "\r\n" + std::string(13, ' ') +
                    std::string(wordTitle.size() - 13, '-') + "\r\n" +
                    "             Résultat de votre recherche contenant: (dios)\r\n\r\n" +
                    "-JN 3.16    Porque de tal manera amó Dios al mundo.\r\n\r\n\r\n";
        EXPECT_EQ(TempFolder::read("lumavers.txt"), expected) << c.name;
        // The error advice names the books of each version by its name.
        run.press("v");
        run.press("s");
        run.press("r");
        run.typeLine("ge 1.1");  // a book missing from the folder
        std::string screen;
        // A phrase can run over the end of a row, so the rows are joined with nothing between them
        // before the search.
        for (int r = 1; r <= 25; ++r) screen += run.exactRow(r);
        EXPECT_NE(screen.find("soit par (s-) pour (" + c.first + ") soit par (d-) pour (" + c.second + ")."),
                  std::string::npos)
            << c.name << "\n" << run.screenText();
        EXPECT_NE(screen.find("(d-1pi.txt) pour la première épître de Pierre dans la version (" + c.second + ")."),
                  std::string::npos)
            << c.name;
    }
}

TEST(ModeScreenTest, RChoosesTheReferenceSearch) {
    const std::string referenceBox = "                  ╔═══════════════════════════════════════════╗";
    for (const char* key : {"r", "R"}) {
        ProgramRun run;
        run.toModeScreen();
        run.press(key);
        EXPECT_EQ(run.row(1), referenceBox) << key;
    }
}

TEST(HelpScreenTest, AnyKeyFlipsThePageAndQOrEscLeaves) {
    ProgramRun run;
    run.press("o");
    run.press("a");
    EXPECT_EQ(run.row(2), kHelpPage1Line2);
    EXPECT_EQ(run.screen().cell(2, 5).fg, 1);
    // The keys 5, f and o are among these because they open an editor on other screens; here they
    // have to turn the page like the rest.
    for (const std::string& key : std::vector<std::string>{"\r", " ", "a", "5", "f", "o", {'\0', 80}}) run.press(key);
    // Seven flips round three pages: page 2.
    EXPECT_EQ(run.row(2), kHelpPage2Line2);
    EXPECT_EQ(run.screen().cell(2, 5).fg, 1) << "page 2 keeps the colour of page 1";
    EXPECT_TRUE(run.terminal().shellCalls().empty()) << "the editor keys do not work in the help";
    run.press("x");
    EXPECT_EQ(run.row(2), kHelpPage3Line2);
    EXPECT_EQ(run.screen().cell(2, 5).fg, 1) << "page 3 too";
    run.press("x");
    EXPECT_EQ(run.row(2), kHelpPage1Line2);
    run.press("Q");
    EXPECT_EQ(run.row(2), kWelcomeRow);
    EXPECT_EQ(run.screen().foreground(), 15) << "the welcome screen set its own colour";
}

TEST(QuitScreenTest, Answers) {
    struct Case {
        const char* key;
        // With both flags false the key is ignored and the quit screen stays.
        bool farewell;
        bool version;
    };
    // Esc confirms here, just as o does. The keys n and v both lead to the version screen, not
    // back to the welcome box where q was pressed.
    const Case cases[] = {{"o", true, false}, {"O", true, false}, {"\x1b", true, false}, {"n", false, true},
                          {"N", false, true}, {"v", false, true}, {"V", false, true}, {"x", false, false},
                          {"a", false, false}};
    for (const Case& c : cases) {
        ProgramRun run;
        run.press("o");
        run.press("q");
        run.press(c.key);
        EXPECT_EQ(run.ended(), c.farewell) << c.key;
        if (c.farewell) {
            EXPECT_EQ(run.exitCode(), 0);
            EXPECT_EQ(run.row(8), kFarewell) << c.key;
            EXPECT_EQ(run.shownLines().size(), 1u);
            EXPECT_EQ(run.screen().cell(8, 30).fg, 7);
            EXPECT_EQ(run.screen().cell(8, 30).bg, 0);
            // This cell is far from the farewell line, so it shows that the background changed
            // beyond the text.
            EXPECT_EQ(run.screen().cell(1, 1).bg, 0);
        } else if (c.version) {
            EXPECT_EQ(run.row(5), kVersionLine) << c.key;
        } else {
            EXPECT_EQ(run.row(6), kQuitLine) << c.key;
            EXPECT_EQ(run.screen().cell(6, 30).fg, 14);
        }
    }
}

TEST(QuitScreenTest, FarewellWithColoursOffKeepsTheColours) {
    ProgramRun run;
    run.press("n");
    run.press("q");
    run.press("o");
    EXPECT_EQ(run.row(8), kFarewell);
    EXPECT_EQ(run.screen().cell(8, 30).fg, kDefaultColour);
}

TEST(ErrorScreenTest, AFailingShellReachesTheErrorScreenAndRestarts) {
    ProgramRun run;
    run.press("n");
    // The result is set before the key because o starts the editor through the shell, and the
    // failure comes while that key is handled.
    run.terminal().setShellResult(ENOMEM);
    run.press("o");
    // The advice (FixedTextsTest) and the error fill 23 rows, the input row
    // under them.
    const std::vector<std::string> lines = run.shownLines();
    ASSERT_EQ(lines.size(), 23u);
    // Only the two ends of the row are compared, since the line number between them changes with
    // the program's source.
    EXPECT_TRUE(lines[20].starts_with(">>> Erreur  7  à la ligne ")) << lines[20];
    EXPECT_TRUE(lines[20].ends_with(" .  Explication:")) << lines[20];
    // The explanation does not fit the rest of the row: it starts the next one.
    EXPECT_EQ(lines[21], "Erreur innatendue, redémarrage du programme Lumavers.");
    EXPECT_EQ(lines[22], "Pressez la touche (retour) pour redémarrer (Lumavers).");
    // Typed text is ignored; Esc only erases it; Enter starts again.
    run.type("abc");
    run.esc();
    run.type("zz");
    run.press("\r");
    EXPECT_EQ(run.row(7), kQuestionLine);
    EXPECT_EQ(run.shownLines().size(), 1u);
    // A second error after the restart is trapped the same way.
    run.press("n");
    run.press("f");
    EXPECT_TRUE(run.shows("Pressez la touche (retour) pour redémarrer (Lumavers)."));
}

TEST(ErrorScreenTest, ErrorLineByNumber) {
    // The error line has 48 characters before the explanation. (Fichier non trouvé.), a space and
    // the name in brackets bring it to 78, which fits. (Permission refusé.) and its file would
    // make 81, so the name goes down alone. The explanation of 57 is too long by itself and goes
    // down together with its file, 72 characters in all.
    struct Case {
        int number;
        std::string file;                    // the file that failed, if any
        std::vector<std::string> lastLines;  // the error line and what follows it
    };
    // Without a file: FixedTextsTest. The file's name follows the
    // explanation, on the next row when the rest of the row is too short for it.
    const Case cases[] = {
        {53, "s-ru.txt", {">>> Erreur  53  à la ligne  120 .  Explication: Fichier non trouvé. (s-ru.txt)"}},
        {70, "lumavers.txt", {">>> Erreur  70  à la ligne  120 .  Explication: Permission refusé.", "(lumavers.txt)"}},
        {57, "bibtempo.txt", {">>> Erreur  57  à la ligne  120 .  Explication:",
                              "Device I/O error: Erreur d'entrée/sortis de périphérique. (bibtempo.txt)"}},
    };
    for (const Case& c : cases) {
        ProgramRun run(ProgramRun::Entries{});
        // Opened only to give the error screen a file that it has to close.
        run.files().open("lumavers.txt", 3, FileMode::Append);
        run.press("x");
        run.press("\r");
        NumberedError error(c.number, std::source_location::current(), c.file);
        error.line = 120;
        runErrorScreen(run.program(), error);
        EXPECT_FALSE(run.files().isOpen(3)) << "every file is closed";
        const std::vector<std::string> lines = run.shownLines();
        // Without this check a screen with too few lines would put the first iterator below before
        // begin(), which is undefined.
        ASSERT_GE(lines.size(), c.lastLines.size() + 2);
        // The last two lines, the request for Enter and the typed x, are left out; the tail is as
        // many lines before them as the case lists.
        const std::vector<std::string> tail(lines.end() - static_cast<long>(c.lastLines.size()) - 2, lines.end() - 2);
        EXPECT_EQ(tail, c.lastLines) << c.number;
        EXPECT_EQ(lines[lines.size() - 2], "Pressez la touche (retour) pour redémarrer (Lumavers).");
        EXPECT_EQ(lines.back(), "x") << "what is typed shows, and is ignored";
    }
}

}  // namespace
}  // namespace lumavers::test
