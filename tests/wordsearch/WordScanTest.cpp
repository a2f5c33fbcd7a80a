#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WordSearchFixtures.h"

namespace lumavers::test {
namespace {

std::string resultLines(const std::vector<std::string>& books) {
    std::string text;
    for (const std::string& book : books) text += " -" + upperCase(book) + " " + openingVerse(book) + "\r\n";
    return text;
}

TEST(WordScanTest, ScopesScanTheirBooksInCatalogueOrder) {
    writeLibrary();
    struct Case {
        const char* title;
        std::vector<std::string> books;
    };
    const Case cases[] = {
        {"bi", catalogueBooks(1, 66)},
        {"at", catalogueBooks(1, 39)},
        {"nt", catalogueBooks(40, 66)},
        {"1pi", {"1pi"}},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        startSearch(run, c.title, "ouverture");
        std::vector<std::string> expected;
        for (const std::string& book : c.books) expected.push_back(shownOpening(book));
        EXPECT_EQ(walkThroughSearch(run), expected) << c.title;
        const std::vector<std::string> end = {kClosing, kWordPrompt};
        EXPECT_EQ(lastLines(run.shownLines(), 2), end) << c.title;
        EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), "") << c.title;
        // The next query covers the whole scope again.
        run.typeLine("ouverture");
        EXPECT_EQ(lastLines(run.shownLines(), 3)[0], expected[0]) << c.title;
    }
}

TEST(WordScanTest, ASingleBookAfterAScopeOfSeveralIsScannedAlone) {
    writeLibrary();
    ProgramRun run;
    startSearch(run, "at", "ouverture");
    run.press(" ");
    run.press("?");
    run.typeLine("jn");
    run.typeLine("ouverture");
    EXPECT_EQ(walkThroughSearch(run), std::vector<std::string>{shownOpening("jn")});
    const std::vector<std::string> end = {kClosing, kWordPrompt};
    EXPECT_EQ(lastLines(run.shownLines(), 2), end);
}

TEST(WordScanTest, ASearchThatFindsNothingSaysWhere) {
    writeLibrary();
    struct Case {
        const char* title;
        std::string scopeShown;
    };
    const Case cases[] = {{"jn", "(JN)."}, {"JN", "(JN)."}, {"nt", "(NT)."}, {"at", "(AT)."}, {"bi", "(BI)."}};
    for (const Case& c : cases) {
        ProgramRun run;
        startSearch(run, c.title, "amour", 'o');
        const std::vector<std::string> expected = {
            "Veillez patienter pendant la recherche de (amour)...",
            "Recherche terminée. Votre recherche (amour) ne se trouve pas dans " + c.scopeShown,
            kWordPrompt,
        };
        EXPECT_EQ(lastLines(run.shownLines(), 3), expected) << c.title;
        EXPECT_EQ(run.screen().cell(23, 1).fg, 6) << c.title;
        EXPECT_TRUE(std::filesystem::exists("bibtempo.txt")) << c.title;
        EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), "") << c.title;
        EXPECT_FALSE(run.files().isOpen(1)) << c.title;
    }
}

TEST(WordScanTest, EveryLineUpToTheEndLineIsSearchedWithItsTag) {
    // Only "eof" alone ends the book; the query "jn" is found in every tag.
    ProgramRun::writeBook("s-jn.txt", {"1.1    Un.", "EOF", "eof ", "", "1.2    jn et Jn.", "eof", "1.3    Caché."});
    ProgramRun run;
    startSearch(run, "jn", "jn");
    const std::vector<std::string> expected = {" -JN 1.1    Un.", " -JN EOF", " -JN eof", " -JN",
                                               " -JN 1.2    JN et JN."};
    EXPECT_EQ(walkThroughSearch(run), expected);
    EXPECT_EQ(run.shownLines().back(), kWordPrompt);
}

// The tag "-1CH " stands in front of every line of 1ch: a word found in it,
// or lying across it into the line, finds every line; a word of the line
// alone finds only its own.
TEST(WordScanTest, WordsInAndAcrossTheTag) {
    struct Case {
        std::string query;
        std::size_t verses;
    };
    const Case cases[] = {
        {"-", 2},     {"-1", 2},     {"-1ch", 2},      {"1ch", 2},      {"ch", 2}, {"h", 2},
        {"c", 2},     {"h 1.", 2},   {"-1ch 1.2", 1},  {"ch 1.1 ", 1},  {"un roi", 1},
        {"chx", 0},   {"-2", 0},     {"1ch1", 0},      {"-ch", 0},
    };
    ProgramRun::writeBook("s-1ch.txt", {"1.1    Un roi.", "1.2    Deux rois."});
    for (const Case& c : cases) {
        ProgramRun run;
        startSearch(run, "1ch", c.query);
        EXPECT_EQ(walkThroughSearch(run).size(), c.verses) << "[" << c.query << "]";
    }
}

TEST(WordScanTest, KeysTypedWhileTheScanRuns) {
    writeLibrary();
    struct Case {
        std::string key;
        bool cancels;
    };
    const Case cases[] = {{"\x1b", true}, {"q", true}, {"Q", true}, {" ", false}, {"x", false}, {"t", false}};
    for (const Case& c : cases) {
        EntryRun run;
        run.typeLine("bi");
        run.typeLine("zzz");
        // Three polls per book (two verses and the end line): the key comes
        // with the second line of the third book, "le".
        run.typeAhead(c.key, 7);
        EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordPrompt) << c.key;
        const AppState& s = run.program.state;
        const std::string last =
            c.cancels ? kCancelled : "Recherche terminée. Votre recherche (zzz) ne se trouve pas dans (BI).";
        EXPECT_EQ(lastLines(run.shownLines(), 2), (std::vector<std::string>{last, kWordPrompt})) << c.key;
        EXPECT_EQ(s.catalogueItem, c.cancels ? "le" : "ap") << c.key;
        EXPECT_EQ(s.scopeBook, "bi") << c.key;
        EXPECT_FALSE(run.files.isOpen(1)) << c.key;

        // A new query scans the Bible again from its first book.
        run.typeLine("ouverture");
        EXPECT_EQ(run.runFrom(Entry::WordPrompt), Entry::WordBrowse) << c.key;
        EXPECT_EQ(lastLines(run.shownLines(), 3)[0], shownOpening("ge")) << c.key;
    }
}

TEST(WordScanTest, CancelInSaveAllModeSavesNothing) {
    writeLibrary();
    EntryRun run;
    run.typeLine("at");
    run.typeLine("ouverture");
    run.press("t");
    // After t: the rest of "ge" and all of "ex" take five polls, the verse of
    // "le" and its second line two more; Esc comes with the end line of "le".
    run.typeAhead("\x1b", 7);
    EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordPrompt);
    const std::vector<std::string> expected = {
        shownOpening("ge"), kBrowseLine1, kBrowseLine2,       saveNotice("GE"), shownOpening("ex"),
        saveNotice("EX"),   shownOpening("le"), kCancelled, kWordPrompt,
    };
    EXPECT_EQ(lastLines(run.shownLines(), expected.size()), expected);
    const AppState& s = run.program.state;
    EXPECT_EQ(s.saveAllFlag, "0");
    EXPECT_EQ(s.resultBuffer, "");
    EXPECT_EQ(s.scopeBook, "at");
    EXPECT_FALSE(run.files.isOpen(1));
    EXPECT_FALSE(std::filesystem::exists("lumavers.txt"));
    EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), resultLines({"ge", "ex"})) << "left until the next scan";
}

TEST(WordScanTest, AMissingBookEndsTheSearchAtTheErrorScreen) {
    writeLibrary({{"ru", {}}});
    ProgramRun run;
    startSearch(run, "at", "ouverture");
    for (int n = 0; n < 6; ++n) run.press(" ");
    const std::vector<std::string> lastBookShown = {shownOpening("jg"), kBrowseLine1, kBrowseLine2};
    EXPECT_EQ(lastLines(run.shownLines(), 3), lastBookShown);
    run.press(" ");
    bool errorShown = false;
    for (const std::string& line : run.shownLines()) errorShown = errorShown || line.starts_with(">>> Erreur  53 ");
    EXPECT_TRUE(errorShown) << run.screenText();
    EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), resultLines(catalogueBooks(1, 7)));
    EXPECT_FALSE(std::filesystem::exists("lumavers.txt"));
}

TEST(WordScanTest, AWholeBibleSaveAllOfManyVersesRunsToItsEnd) {
    std::vector<std::string> psalms;
    for (int n = 1; n <= 30000; ++n) psalms.push_back(std::to_string(n) + ".1    Louange au Seigneur.");
    writeLibrary({{"ps", psalms}});
    ProgramRun run;
    startSearch(run, "bi", "louange");
    run.press("t");
    const std::vector<std::string> end = {saveNotice("AP"), kClosing, kWordPrompt};
    EXPECT_EQ(lastLines(run.shownLines(), 3), end);
    const std::string notebook = TempFolder::read("lumavers.txt");
    EXPECT_TRUE(notebook.starts_with(wordHeader("(louange)") + " -PS 1.1    Louange au Seigneur.\r\n"));
    EXPECT_TRUE(notebook.ends_with(" -PS 30000.1    Louange au Seigneur.\r\n\r\n\r\n"));
    EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), "");
}

}  // namespace
}  // namespace lumavers::test
