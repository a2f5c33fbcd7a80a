/*
 * Tests of the keys taken while a found verse waits on the screen: the next verse, save one, save
 * all, help, editor and quit. Each test writes its books, starts a search that stops at its first
 * verse, presses keys and compares the screen with the files left behind. Results gather in memory
 * and pass to bibtempo.txt once they grow too long; lumavers.txt receives what is saved. File
 * number 1 is the book being scanned, so whether it is open tells if the search is still alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WordSearchFixtures.h"

namespace lumavers::test {
namespace {

const std::vector<std::string> kLoveVerses = {
    "1.1    Dieu est amour.",
    "1.2    La paix soit avec vous.",
    "1.3    L'amour couvre tout.",
};

// A verse as a save-all writes it, with a blank before the dash. The key e writes the verse
// without that blank, so this helper does not fit its records.
std::string resultLine(std::string_view book, const std::string& verse) {
    return " -" + upperCase(book) + " " + verse + "\r\n";
}

TEST(WordBrowseTest, KeyTAtTheFirstVerseSavesEveryVerseOfTheSearch) {
    // In "nt" the book "jn" holds no opening verse and "ap" none at all.
    writeLibrary({{"jn", kLoveVerses}, {"ap", {"1.1    Rien ici."}}});
    std::string ntVerses;
    // catalogueBooks counts from 1, so 40 to 65 is "mt" to "jud" and leaves out "ap", the 66th.
    // Those 26 books less "jn" give the 25 verses counted below.
    for (const std::string& book : catalogueBooks(40, 65)) {
        if (book != "jn") ntVerses += resultLine(book, openingVerse(book));
    }
    struct Case {
        const char* title;
        const char* query;
        std::string notebook;
        std::vector<std::string> screenEnd;
    };
    // In "nt" the notice for "AP" comes straight after the one for "JUD": a book without a
    // matching verse still gets its notice. After t the verses follow each other without the
    // waiting lines.
    const Case cases[] = {
        {"jn", "amour",
         wordHeader("(amour)") + resultLine("jn", kLoveVerses[0]) + resultLine("jn", kLoveVerses[2]) + "\r\n\r\n",
         {" -JN 1.1    Dieu est AMOUR.", kBrowseLine1, kBrowseLine2, " -JN 1.3    L'AMOUR couvre tout.",
          saveNotice("JN"), kClosing, foundLine(2, true), kWordPrompt}},
        {"nt", "ouverture", wordHeader("(ouverture)") + ntVerses + "\r\n\r\n",
         {shownOpening("3jn"), saveNotice("3JN"), shownOpening("jud"), saveNotice("JUD"), saveNotice("AP"), kClosing,
          foundLine(25, true), kWordPrompt}},
    };
    for (const Case& c : cases) {
        // Saves are added behind what the notebook holds, so the record of the case before would
        // spoil the comparison.
        std::filesystem::remove("lumavers.txt");
        ProgramRun run;
        startSearch(run, c.title, c.query);
        run.press("t");
        EXPECT_EQ(TempFolder::read("lumavers.txt"), c.notebook) << c.title;
        EXPECT_EQ(lastLines(run.shownLines(), c.screenEnd.size()), c.screenEnd) << c.title;
        EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), "") << c.title;
        EXPECT_FALSE(run.files().isOpen(1)) << c.title;
        // The search is over: the next one waits at its verses again.
        run.typeLine(c.query);
        EXPECT_EQ(run.shownLines().back(), kBrowseLine2) << c.title;
    }
}

TEST(WordBrowseTest, KeyESavesTheShownVerseAsFoundAndKeepsTheResults) {
    ProgramRun::writeBook("s-jn.txt", kLoveVerses);
    ProgramRun run;
    startSearch(run, "jn", "amour");
    run.press("e");
    run.press("E");
    // Each e saves and says so, then the waiting lines come again.
    const std::string saved = "Verset enregistré dans lumavers.txt.";
    EXPECT_EQ(lastLines(run.shownLines(), 6),
              (std::vector<std::string>{saved, kBrowseLine1, kBrowseLine2, saved, kBrowseLine1, kBrowseLine2}));
    // Each e writes a record of its own: header, verse, two empty lines. Pressing it twice on the
    // same verse therefore gives the same record twice, not one record with two verses.
    const std::string oneVerse = wordHeader("(amour)") + "-JN " + kLoveVerses[0] + "\r\n\r\n\r\n";
    EXPECT_EQ(TempFolder::read("lumavers.txt"), oneVerse + oneVerse);
    EXPECT_TRUE(run.files().isOpen(1));
    // The verse saved with e is still among the results a save-all writes.
    run.press("t");
    EXPECT_EQ(TempFolder::read("lumavers.txt"),
              oneVerse + oneVerse + wordHeader("(amour)") + resultLine("jn", kLoveVerses[0]) +
                  resultLine("jn", kLoveVerses[2]) + "\r\n\r\n");
}

TEST(WordBrowseTest, ResultsPastEightThousandCharactersGoToTheScratchFileWithAnEmptyLine) {
    // Each result line is 80 characters with its line end: the 100th brings
    // the results to 8000, the 101st past them.
    std::vector<std::string> verses;
    // The number is padded to 7 characters, "amour " brings the line to 13 and the x's to 73. With
    // " -JN " before it and CR LF behind, that makes 5 + 73 + 2 = 80, whatever the number of
    // digits in n.
    for (int n = 1; n <= 104; ++n) {
        std::string verse = "1." + std::to_string(n);
        verse += std::string(7 - verse.size(), ' ') + "amour ";
        verse += std::string(73 - verse.size(), 'x');
        verses.push_back(verse);
    }
    ProgramRun::writeBook("s-jn.txt", verses);
    ProgramRun run;
    startSearch(run, "jn", "amour");
    // The search already shows the first verse, so 99 presses reach the 100th: 100 * 80 = 8000
    // characters, which is not yet past the limit.
    for (int n = 1; n < 100; ++n) run.press(" ");
    EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), "") << "8000 characters stay in memory";
    run.press(" ");
    std::string flushed;
    for (int n = 0; n < 101; ++n) flushed += resultLine("jn", verses[static_cast<std::size_t>(n)]);
    EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), flushed + "\r\n");
    run.press("t");
    const std::string notebook = TempFolder::read("lumavers.txt");
    // Index 100 is the 101st verse, the last one flushed; index 101 is the first one gathered in
    // memory after the flush.
    EXPECT_NE(notebook.find(resultLine("jn", verses[100]) + "\r\n" + resultLine("jn", verses[101])), std::string::npos)
        << "the empty line stays between the flushed verses and the next ones";
    EXPECT_TRUE(notebook.ends_with(resultLine("jn", verses[103]) + "\r\n\r\n"));
}

TEST(WordBrowseTest, KeyQComesBackToTheWordPromptWithTheWholeScope) {
    writeLibrary();
    ProgramRun run;
    startSearch(run, "at", "ouverture");
    // From "ge", two spaces lead through "ex" to "le", so q is pressed in the middle of the scope.
    run.press(" ");
    run.press(" ");
    EXPECT_EQ(lastLines(run.shownLines(), 3)[0], shownOpening("le"));
    run.press("q");
    EXPECT_EQ(run.shownLines().back(), kWordPrompt);
    EXPECT_FALSE(run.files().isOpen(1));
    // The new query has to start at "ge" again, not go on from "le" where q left the search. The
    // walk then meets one verse in each of the 39 books.
    run.typeLine("ouverture");
    EXPECT_EQ(lastLines(run.shownLines(), 3)[0], shownOpening("ge"));
    EXPECT_EQ(walkThroughSearch(run).size(), 39u);
}

TEST(WordBrowseTest, TheHelpKeepsTheBookOpenAndTheSearchGoesOn) {
    ProgramRun::writeBook("s-jn.txt", kLoveVerses);
    ProgramRun run;
    startSearch(run, "jn", "amour");
    run.press("a");
    EXPECT_EQ(run.row(2), kHelpPage1Line2);
    run.press(" ");
    run.press("q");
    // The help wiped the verse off the screen and only the waiting lines are drawn again. The e
    // below must therefore take the verse from the search state, not from what is shown.
    EXPECT_EQ(run.shownLines(), (std::vector<std::string>{kBrowseLine1, kBrowseLine2}));
    EXPECT_TRUE(run.files().isOpen(1));
    run.press("e");
    EXPECT_EQ(TempFolder::read("lumavers.txt"), wordHeader("(amour)") + "-JN " + kLoveVerses[0] + "\r\n\r\n\r\n")
        << "e saves the verse found last";
    // Two waiting lines, the saved line and two more waiting lines fill rows 1 to 5, so the next
    // verse lands on row 6.
    run.press(" ");
    EXPECT_EQ(run.row(6), " -JN 1.3    L'AMOUR couvre tout.") << "under the saved line and the waiting lines";
}

TEST(WordBrowseTest, KeysWithoutAMeaningHereAndEditorKeysWait) {
    ProgramRun::writeBook("s-jn.txt", kLoveVerses);
    ProgramRun run;
    startSearch(run, "jn", "amour");
    const std::string screen = run.screenText();
    // The first four keys do nothing; "f", "o" and "3" each start the editor, which accounts for
    // the three shell calls. None of the seven may change the screen or move the search on.
    for (const std::string& key : std::vector<std::string>{"x", "w", {'\0', 72}, "\r", "f", "o", "3"}) run.press(key);
    EXPECT_EQ(run.screenText(), screen);
    // Stops the test here if a call is lacking, since the next line reads the third one.
    ASSERT_EQ(run.terminal().shellCalls().size(), 3u);
    EXPECT_EQ(run.terminal().shellCalls()[2].args, std::vector<std::string>{"enseig03.txt"});
    EXPECT_TRUE(run.files().isOpen(1));
    run.press(" ");
    EXPECT_EQ(lastLines(run.shownLines(), 3)[0], " -JN 1.3    L'AMOUR couvre tout.");
}

TEST(WordBrowseTest, Colours) {
    ProgramRun::writeBook("s-jn.txt", kLoveVerses);
    ProgramRun run;
    startSearch(run, "jn", "amour", 'o');
    EXPECT_EQ(run.row(22), kBrowseLine1);
    EXPECT_EQ(run.screen().cell(22, 2).fg, 14);
    EXPECT_EQ(run.screen().cell(23, 3).fg, 14);
    run.press("t");
    const int notice = 21;  // above the closing line, the count and the prompt
    EXPECT_EQ(run.row(notice), saveNotice("JN"));
    EXPECT_EQ(run.screen().cell(notice, 2).fg, 4);
    EXPECT_EQ(run.row(notice + 2), foundLine(2, true));
    EXPECT_EQ(run.screen().cell(notice + 1, 21).fg, 14);
    EXPECT_EQ(run.screen().cell(notice + 2, 1).fg, 14);
}

}  // namespace
}  // namespace lumavers::test
