#include <gtest/gtest.h>

#include <cctype>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <thread>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WordSearchFixtures.h"
#include "notebook/NotebookWriter.h"
#include "notebook/ScratchFiles.h"
#include "support/TempFolder.h"
#include "text/NumberedError.h"

namespace lumavers::test {
namespace {

std::string resultLines(const std::vector<std::string>& books) {
    std::string text;
    for (const std::string& book : books) text += " -" + upperCase(book) + " " + openingVerse(book) + "\r\n";
    return text;
}

// Whether a shown row begins with this text.
bool showsRowStarting(const ProgramRun& run, std::string_view start) {
    return std::ranges::any_of(run.shownLines(), [start](const std::string& line) { return line.starts_with(start); });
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
        const std::vector<std::string> end = {kClosing, foundLine(static_cast<int>(c.books.size())), kWordPrompt};
        EXPECT_EQ(lastLines(run.shownLines(), 3), end) << c.title;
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
    const std::vector<std::string> end = {kClosing, foundLine(1), kWordPrompt};
    EXPECT_EQ(lastLines(run.shownLines(), 3), end);
}

// One book is that book alone, though the books beside it hold the word.
TEST(WordScanTest, ASingleBookLeavesItsNeighboursAlone) {
    writeLibrary({{"ge", {"1.1    Au commencement."}}, {"jn", {"1.1    Au commencement."}}, {"ap", {"1.1    Révélation."}}});
    for (const char* title : {"ge", "jn", "ap"}) {
        ProgramRun run;
        startSearch(run, title, "paix");
        const std::string scope = std::string("(") + char(std::toupper(title[0])) + char(std::toupper(title[1])) + ").";
        EXPECT_EQ(lastLines(run.shownLines(), 2),
                  (std::vector<std::string>{"Recherche terminée. Votre recherche (paix) ne se trouve pas dans " + scope,
                                            kWordPrompt}))
            << title;
    }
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

TEST(WordScanTest, OnlyTheEndLineAloneEndsABook) {
    ProgramRun::writeBook("s-jn.txt", {"1.1    Un jn.", "EOF jn", "eof jn", "jn", "eof ", "1.2    jn et Jn.", "eof",
                                       "1.3    Caché jn."});
    ProgramRun run;
    startSearch(run, "jn", "jn");
    const std::vector<std::string> expected = {" -JN 1.1    Un JN.", " -JN EOF JN", " -JN eof JN", " -JN JN",
                                               " -JN 1.2    JN et JN."};
    EXPECT_EQ(walkThroughSearch(run), expected);
    EXPECT_EQ(run.shownLines().back(), kWordPrompt);
}

// Line ends, a book that ends without its end line or without a line end:
// the verses found and how the search ends.
TEST(WordScanTest, BookFileLayouts) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t verses;
        const char* error;  // the start of the error line, or none
    };
    const Case cases[] = {
        {"CR LF", "1.1 un jn\r\n1.2 deux\r\n1.3 jn\r\neof\r\n", 2, nullptr},
        {"LF", "1.1 un jn\n1.2 deux\n1.3 jn\neof\n", 2, nullptr},
        {"end line without line end", "1.1 un jn\neof", 1, nullptr},
        {"only the end line", "eof", 0, nullptr},
        {"no end line", "1.1 un jn\r\n", 1, ">>> Erreur  62 "},
        {"no end line, no line end", "1.1 un jn", 1, ">>> Erreur  62 "},
        {"empty", "", 0, ">>> Erreur  62 "},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        TempFolder::write("s-jn.txt", c.bytes);
        startSearch(run, "jn", "jn");
        EXPECT_EQ(walkThroughSearch(run).size(), c.verses) << c.name;
        const bool errorShown = c.error != nullptr && showsRowStarting(run, c.error);
        EXPECT_EQ(errorShown, c.error != nullptr) << c.name << "\n" << run.screenText();
        if (c.error == nullptr) {
            EXPECT_EQ(run.shownLines().back(), kWordPrompt) << c.name;
        }
    }
}

// Only the verse text is searched: the line without its chapter.verse and
// the blanks behind it, or the whole line when it has no such number. The
// tag "-MAL" and the numbers find nothing; capitals go into the verse text.
TEST(WordScanTest, OnlyTheVerseTextIsSearched) {
    ProgramRun::writeBook("s-mal.txt", {
        "1.1    Oracle, par Malachie.",
        "1.2    Je vous ai aimés, dit l'Eternel.",
        "3.40    Le quarantième jour.",
        "2.17    Vous fatiguez 40 fois l'Eternel.",
        "Malachie sans numéro 3.",
        "12 mal.",
        "4.   mal",
    });
    struct Case {
        std::string query;
        std::vector<std::string> shown;
    };
    const std::string eternel40 = " -MAL 2.17    Vous fatiguez 40 fois l'ETERNEL.";
    const Case cases[] = {
        {"mal", {" -MAL 1.1    Oracle, par MALachie.", " -MAL MALachie sans numéro 3.", " -MAL 12 MAL.",
                 " -MAL 4.   MAL"}},
        {"-mal", {}},
        {"4.", {" -MAL 4.   mal"}},
        {"3.", {" -MAL Malachie sans numéro 3."}},
        {"40", {" -MAL 2.17    Vous fatiguez 40 fois l'Eternel."}},
        {"12", {" -MAL 12 mal."}},
        {".1", {}},
        {" je", {}},
        {"    le", {}},
        {"je", {" -MAL 1.2    JE vous ai aimés, dit l'Eternel."}},
        {"le quar", {" -MAL 3.40    LE QUARantième jour."}},
        {"eternel,40", {eternel40}},
        {"40,eternel", {eternel40}},
        {"oracle,1", {}},
        {"mal,3", {" -MAL MALachie sans numéro 3."}},
        {"ai,je", {" -MAL 1.2    JE vous AI AImés, dit l'Eternel."}},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        startSearch(run, "mal", c.query);
        EXPECT_EQ(walkThroughSearch(run), c.shown) << "[" << c.query << "]";
        EXPECT_EQ(run.shownLines().back(), kWordPrompt) << "[" << c.query << "]";
    }
}

// What a verse found holds once saved: the display line as read, without
// capitals, in the results file and the notebook.
TEST(WordScanTest, TheDisplayLineIsSavedAsRead) {
    ProgramRun::writeBook("s-mal.txt", {"1.1    Oracle, par Malachie.", "1.2    Rien.", "3.40    mal et Mal."});
    ProgramRun run;
    startSearch(run, "mal", "mal");
    run.press("t");
    EXPECT_TRUE(TempFolder::read("lumavers.txt")
                    .ends_with(" -MAL 1.1    Oracle, par Malachie.\r\n -MAL 3.40    mal et Mal.\r\n\r\n\r\n"))
        << TempFolder::read("lumavers.txt");
}

TEST(WordScanTest, KeysTypedWhileTheScanRuns) {
    writeLibrary();
    struct Case {
        std::string key;
        bool cancels;
    };
    const Case cases[] = {{"\x1b", true}, {"q", true}, {"Q", true}, {" ", false}, {"x", false}, {"t", false}};
    for (const Case& c : cases) {
        ProgramRun run(ProgramRun::Entries{});
        run.typeLine("bi");
        run.typeLine("zzz");
        // Two polls per book (the read of its lines and its end line): the
        // key comes with the read of the third book, "le".
        run.typeAhead(c.key, 4);
        EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordPrompt) << c.key;
        const AppState& s = run.program().state;
        const std::string last =
            c.cancels ? kCancelled : "Recherche terminée. Votre recherche (zzz) ne se trouve pas dans (BI).";
        EXPECT_EQ(lastLines(run.shownLines(), 2), (std::vector<std::string>{last, kWordPrompt})) << c.key;
        EXPECT_EQ(BookCatalogue::kItems[s.scan.place.book], c.cancels ? "le" : "ap") << c.key;
        EXPECT_EQ(s.scan.scope.title, "bi") << c.key;
        EXPECT_FALSE(run.files().isOpen(1)) << c.key;

        // A new query scans the Bible again from its first book.
        run.typeLine("ouverture");
        EXPECT_EQ(run.runFrom(Entry::WordPrompt), Entry::WordBrowse) << c.key;
        EXPECT_EQ(lastLines(run.shownLines(), 3)[0], shownOpening("ge")) << c.key;
    }
}

// The terminal looks at the keyboard only now and then; keys typed in a
// burst at a found verse reach the browse one by one, and every key typed
// before the next verse is shown is the scan's: Esc or q among them cancels,
// the others are dropped.
TEST(WordScanTest, KeysTypedInABurstAreTheScans) {
    writeLibrary();
    struct Case {
        std::vector<std::string> burst;  // behind the space the browse takes
        bool cancels;
    };
    const Case cases[] = {
        {{" "}, false}, {{" ", " ", "x"}, false}, {{"\x1b"}, true}, {{" ", "\x1b"}, true}, {{"x", "q"}, true},
    };
    for (const Case& c : cases) {
        ProgramRun run(ProgramRun::Entries{});
        run.terminal().throttlePolls();
        run.typeLine("bi");
        run.typeLine("ouverture");
        run.press(" ");
        for (const std::string& key : c.burst) run.typeAhead(key, 0);
        const std::string label = ::testing::PrintToString(c.burst);
        if (c.cancels) {
            EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordPrompt) << label;
            EXPECT_EQ(lastLines(run.shownLines(), 4),
                      (std::vector<std::string>{kBrowseLine1, kBrowseLine2, kCancelled, kWordPrompt})) << label;
        } else {
            EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordBrowse) << label;
            EXPECT_EQ(lastLines(run.shownLines(), 4),
                      (std::vector<std::string>{kBrowseLine2, shownOpening("ex"), kBrowseLine1, kBrowseLine2}))
                << label;
        }
        EXPECT_EQ(BookCatalogue::kItems[run.program().state.scan.place.book], "ex") << label;
    }
}

// A paste is no key during a scan nor at the browse: it is dropped whole,
// wherever its start and its end are read, and the next key typed is taken.
TEST(WordScanTest, APasteIsDroppedWholeByTheScanAndTheBrowse) {
    writeLibrary();
    const std::string start(kPasteStart), end(kPasteEnd);
    enum class Verb { ScanPoll, LookBeforeAVerse, BrowseWait };
    struct Shape {
        const char* name;
        std::vector<std::string> firstPart, secondPart;  // the second comes two polls later
    };
    const Shape shapes[] = {
        {"a paste holding q", {start, "x", "q", "\x1b", end}, {}},
        {"a paste without", {start, "a", "b", end}, {}},
        {"a paste split across two polls", {start, "x"}, {"q", end}},
    };
    const std::pair<Verb, const char*> verbs[] = {
        {Verb::ScanPoll, "the scan's poll"},
        {Verb::LookBeforeAVerse, "the look before a verse is shown"},
        {Verb::BrowseWait, "the browse's wait"},
    };
    for (const auto& [verb, verbName] : verbs) {
        for (const Shape& shape : shapes) {
            const std::string label = std::string(verbName) + ", " + shape.name;
            ProgramRun run(ProgramRun::Entries{});
            // The polls while the scan reads find nothing: the look before the verse takes the keys.
            if (verb == Verb::LookBeforeAVerse) run.terminal().throttlePolls();
            run.typeLine("bi");
            run.typeLine("ouverture");
            run.press(" ");
            if (verb == Verb::BrowseWait) {
                // At the verse of "ex".
                for (const std::string& key : shape.firstPart) run.terminal().push(key);
                for (const std::string& key : shape.secondPart) run.terminal().push(key);
            } else {
                for (const std::string& key : shape.firstPart) run.typeAhead(key, 0);
                for (std::size_t k = 0; k < shape.secondPart.size(); ++k) run.typeAhead(shape.secondPart[k], k == 0 ? 2 : 0);
            }
            run.press(" ");
            EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordBrowse) << label;
            EXPECT_EQ(lastLines(run.shownLines(), 6),
                      (std::vector<std::string>{shownOpening("ex"), kBrowseLine1, kBrowseLine2, shownOpening("le"),
                                                kBrowseLine1, kBrowseLine2}))
                << label << ": not cancelled, and the space after the paste shows the next verse";
        }
    }
}

TEST(WordScanTest, CancelInSaveAllModeSavesNothing) {
    writeLibrary();
    ProgramRun run(ProgramRun::Entries{});
    run.typeLine("at");
    run.typeLine("ouverture");
    run.press("t");
    // After t: the end line of "ge", the read, the verse and the end line of
    // "ex" take four polls, the read and the verse of "le" two more; Esc
    // comes with the end line of "le".
    run.typeAhead("\x1b", 6);
    EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordPrompt);
    const std::vector<std::string> expected = {
        shownOpening("ge"), kBrowseLine1, kBrowseLine2,       saveNotice("GE"), shownOpening("ex"),
        saveNotice("EX"),   shownOpening("le"), kCancelled, kWordPrompt,
    };
    EXPECT_EQ(lastLines(run.shownLines(), expected.size()), expected);
    const AppState& s = run.program().state;
    EXPECT_EQ(s.notebook.saving, Saving::None);
    EXPECT_EQ(s.resultBuffer, "");
    EXPECT_EQ(s.scan.scope.title, "at");
    EXPECT_FALSE(run.files().isOpen(1));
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
    EXPECT_TRUE(showsRowStarting(run, ">>> Erreur  53 ")) << run.screenText();
    EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), resultLines(catalogueBooks(1, 7)));
    EXPECT_FALSE(std::filesystem::exists("lumavers.txt"));
}

TEST(WordScanTest, AMissingBookDuringASaveAllLeavesTheResultsOfTheBooksBefore) {
    // The results wait in memory while every verse is saved: the error must
    // not lose them.
    writeLibrary({{"ru", {}}});
    ProgramRun run;
    startSearch(run, "at", "ouverture");
    run.press("t");
    EXPECT_TRUE(showsRowStarting(run, ">>> Erreur  53 ")) << run.screenText();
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
    const std::vector<std::string> end = {saveNotice("AP"), kClosing, foundLine(30000, true), kWordPrompt};
    EXPECT_EQ(lastLines(run.shownLines(), 4), end);
    const std::string notebook = TempFolder::read("lumavers.txt");
    EXPECT_TRUE(notebook.starts_with(wordHeader("(louange)") + " -PS 1.1    Louange au Seigneur.\r\n"));
    EXPECT_TRUE(notebook.ends_with(" -PS 30000.1    Louange au Seigneur.\r\n\r\n\r\n"));
    EXPECT_EQ(ProgramRun::fileText("bibtempo.txt"), "");
}

// A save-all shows its verses one after the other (the frames drawn meanwhile
// may miss some): at the end, the screen holds the last ones, each once, in
// order, their word in capitals, as if each had been drawn.
TEST(WordScanTest, TheScreenAfterASaveAllEndsWithItsLastVerses) {
    for (const int verses : {20, 23, 24, 25, 200}) {
        std::vector<std::string> lines;
        for (int n = 1; n <= verses; ++n) lines.push_back(std::to_string(n) + ".1    Louange au Seigneur.");
        writeLibrary({{"jn", lines}});
        ProgramRun run;
        startSearch(run, "jn", "louange");
        run.press("t");
        std::vector<std::string> end;
        for (int n = std::max(1, verses - 15); n <= verses; ++n) {
            end.push_back(" -JN " + std::to_string(n) + ".1    LOUANGE au Seigneur.");
        }
        for (const std::string& line : {saveNotice("JN"), kClosing, foundLine(verses, true), kWordPrompt}) {
            end.push_back(line);
        }
        EXPECT_EQ(lastLines(run.shownLines(), end.size()), end) << verses << " verses";
    }
}

// A save-all is written into the notebook while its scan runs on. Stopped
// before its end, by a cancel or a missing book, well after its record
// began, it takes the record back: the notebook is as it was, bibtempo.txt
// keeps the results found until then.
TEST(WordScanTest, ASaveAllStoppedBeforeItsEndLeavesTheNotebookAsItWas) {
    std::vector<std::string> psalms;
    for (int n = 1; n <= 3000; ++n) psalms.push_back(std::to_string(n) + ".1    Louange au Seigneur.");
    const std::string notes = "Mes notes\r\n";
    struct Case {
        const char* name;
        bool cancel;  // else the book after the psalms is missing
        int found;    // at least, the verses in bibtempo.txt at the end
    };
    // A cancel drops the results still waiting in memory (less than 8000
    // characters of them).
    const Case cases[] = {{"cancelled", true, 1800}, {"missing book", false, 3000}};
    for (const Case& c : cases) {
        writeLibrary({{"ps", psalms}, {"pr", {}}});
        TempFolder::write("lumavers.txt", notes);
        ProgramRun run(ProgramRun::Entries{});
        run.typeLine("bi");
        run.typeLine("louange");
        run.press("t");
        if (c.cancel) {
            // The save-all polls once a verse: Esc is taken at the 2001st.
            run.typeAhead("\x1b", 2000);
            EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordPrompt) << c.name;
            EXPECT_EQ(lastLines(run.shownLines(), 2), (std::vector<std::string>{kCancelled, kWordPrompt})) << c.name;
        } else {
            EXPECT_THROW(run.runFrom(Entry::ScopePromptOnly), NumberedError) << c.name;
        }
        EXPECT_EQ(TempFolder::read("lumavers.txt"), notes) << c.name;
        const std::string results = ProgramRun::fileText("bibtempo.txt");
        EXPECT_TRUE(results.starts_with(" -PS 1.1    Louange au Seigneur.\r\n")) << c.name;
        EXPECT_GE(static_cast<int>(std::count(results.begin(), results.end(), '-')), c.found) << c.name;
    }
}

// The count under the closing line: for one word, a pair and a save-all; a
// search that found nothing, one left with q and one cancelled say nothing
// more, and the next search counts from nothing again.
TEST(WordScanTest, TheCountOfTheVersesFoundClosesASearch) {
    writeLibrary();
    struct Case {
        const char* title;
        int books;  // in the scope, each with one opening verse
        const char* query;
        std::string keys;  // at the first verse: " " walks through, "t" saves all, "q" leaves
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {"jn", 1, "ouverture", " ", {kClosing, foundLine(1), kWordPrompt}},
        {"nt", 27, "paix", " ", {kClosing, foundLine(27), kWordPrompt}},
        {"at", 39, "ouverture,livre", " ", {kClosing, foundLine(39), kWordPrompt}},
        {"nt", 27, "paix", "t", {saveNotice("AP"), kClosing, foundLine(27, true), kWordPrompt}},
        {"jn", 1, "paix", "t", {saveNotice("JN"), kClosing, foundLine(1, true), kWordPrompt}},
        {"bi", 66, "zzz", "", {"Recherche terminée. Votre recherche (zzz) ne se trouve pas dans (BI).", kWordPrompt}},
        {"bi", 66, "paix", "q", {kBrowseLine1, kBrowseLine2, kWordPrompt}},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.title) + " " + c.query + " [" + c.keys + "]";
        ProgramRun run;
        startSearch(run, c.title, c.query);
        if (c.keys == " ") walkThroughSearch(run);
        if (c.keys == "t" || c.keys == "q") run.press(c.keys);
        EXPECT_EQ(lastLines(run.shownLines(), c.end.size()), c.end) << label;
        run.typeLine("ouverture");
        walkThroughSearch(run);
        EXPECT_EQ(lastLines(run.shownLines(), 2)[0], foundLine(c.books)) << label << ", the next search";
    }

    ProgramRun run(ProgramRun::Entries{});
    run.typeLine("bi");
    run.typeLine("ouverture");
    run.press(" ");
    run.typeAhead("\x1b", 0);
    EXPECT_EQ(run.runFrom(Entry::ScopePromptOnly), Entry::WordPrompt);
    EXPECT_EQ(lastLines(run.shownLines(), 2), (std::vector<std::string>{kCancelled, kWordPrompt}));
}

// A save-all writes its verses into the notebook as its scan goes, and
// bibtempo.txt only when the record is not kept. Whatever stops the search
// before its end, bibtempo.txt must then hold the bytes a scan that wrote it
// all along leaves: those of the same search when the notebook is a folder,
// which no save-all writes into as its scan goes. The library's results pass
// 8000 characters in "mt", "lu" and "ac": the stop points fall before and
// after their flushes, at book ends and in books without any verse.
namespace saveall {

namespace fs = std::filesystem;

const std::string kNotes = "Mes notes\r\n";

std::vector<std::string> manyVerses(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        lines.push_back(std::to_string(n / 20 + 1) + "." + std::to_string(n % 20 + 1) + "    Paix sur la terre des vivants, et joie dans les demeures de ceux qui attendent le matin.");
    }
    return lines;
}

void writeSaveAllLibrary(const std::map<std::string, std::vector<std::string>>& changed = {}) {
    std::map<std::string, std::vector<std::string>> books = {
        {"mt", manyVerses(110)}, {"lu", manyVerses(100)}, {"ac", manyVerses(95)}};
    for (const auto& [book, lines] : changed) books[book] = lines;
    writeLibrary(books);
}

struct Outcome {
    std::string results;   // bibtempo.txt
    std::string notebook;  // lumavers.txt, when a file
    std::string end;       // how the run ended: the last line shown, or what was thrown
};

// Where a save-all starts: a search of "paix" in the scope, t pressed at its
// verse atVerse.
struct SaveAll {
    std::string scope = "nt";
    int atVerse = 1;
    std::string name() const { return scope + ", t at verse " + std::to_string(atVerse); }
};

void startSaveAll(ProgramRun& run, const SaveAll& search, bool pressT = true) {
    run.typeLine(search.scope);
    run.typeLine("paix");
    for (int n = 1; n < search.atVerse; ++n) run.press(" ");
    if (pressT) run.press("t");
}

// The save-all, the cue planted on the terminal; with `streamed` false the
// notebook is a folder.
Outcome runSaveAll(bool streamed, const SaveAll& search, const std::function<void(ProgramRun&)>& cue) {
    fs::remove_all(kNotebookFile);
    fs::remove(kResultsFile);
    if (streamed) {
        TempFolder::write(kNotebookFile, kNotes);
    } else {
        fs::create_directory(kNotebookFile);
    }
    Outcome outcome;
    {
        ProgramRun run(ProgramRun::Entries{});
        startSaveAll(run, search);
        cue(run);
        try {
            run.runFrom(Entry::ScopePromptOnly);
            outcome.end = run.shownLines().size() > 1 ? run.shownLines()[run.shownLines().size() - 2] : "";
        } catch (const NumberedError& e) {
            outcome.end = "error " + std::to_string(e.number);
        } catch (const ProgramExit& e) {
            outcome.end = "exit " + std::to_string(e.exitCode);
        }
    }
    outcome.results = TempFolder::read(kResultsFile);
    if (fs::is_regular_file(kNotebookFile)) outcome.notebook = TempFolder::read(kNotebookFile);
    return outcome;
}

// The polls of the search up to the verse where t is pressed, and then of
// the whole save-all.
long pollsOf(const SaveAll& search, bool saveAll) {
    fs::remove_all(kNotebookFile);
    ProgramRun run(ProgramRun::Entries{});
    startSaveAll(run, search, saveAll);
    run.runFrom(Entry::ScopePromptOnly);
    return run.terminal().polls();
}

void expectSameResults(const SaveAll& search, const std::function<void(ProgramRun&)>& cue,
                       const std::string& label, const std::string& end = {}) {
    const Outcome plain = runSaveAll(false, search, cue);
    const Outcome streamed = runSaveAll(true, search, cue);
    if (!end.empty()) {
        EXPECT_EQ(plain.end, end) << label;
    }
    EXPECT_EQ(streamed.end, plain.end) << label;
    EXPECT_EQ(streamed.results, plain.results) << label;
    EXPECT_EQ(streamed.notebook, kNotes) << label << ": the record taken back";
}

}  // namespace saveall

TEST(WordScanTest, ASaveAllStoppedAtAnyPollLeavesTheResultsOfAScanThatWroteThemAll) {
    using namespace saveall;
    writeSaveAllLibrary();
    // t at the first verse, and after the first flush of the first book
    // (bibtempo.txt already holds it); several books, and one.
    const SaveAll searches[] = {{"nt", 1}, {"nt", 90}, {"lu", 1}, {"lu", 85}};
    for (const SaveAll& search : searches) {
        const long first = pollsOf(search, false) + 1;
        const long last = pollsOf(search, true);
        ASSERT_GT(last - first, 10) << search.name();
        for (long poll = first + search.atVerse % 2; poll <= last; poll += 2) {
            const std::string label = search.name() + ", Esc at poll " + std::to_string(poll);
            expectSameResults(
                search, [poll](ProgramRun& run) { run.terminal().keyAtPoll("\x1b", poll); }, label, kCancelled);
        }
        for (long poll = first; poll <= last; poll += 37) {
            const std::string label = search.name() + ", SIGTERM at poll " + std::to_string(poll);
            expectSameResults(
                search, [poll](ProgramRun& run) { run.terminal().signalAtPoll(SIGTERM, poll); }, label,
                "exit " + std::to_string(128 + SIGTERM));
        }
    }
}

TEST(WordScanTest, ASaveAllStoppedByABookLeavesTheResultsOfAScanThatWroteThemAll) {
    using namespace saveall;
    struct Case {
        const char* name;
        std::function<void()> book;  // the fault, on top of the library
        const char* end;
        std::vector<SaveAll> searches = {{"nt", 1}, {"nt", 90}};
    };
    const Case cases[] = {
        {"a missing book", [] { fs::remove("s-ac.txt"); }, "error 53"},
        {"a book that is a folder",
         [] {
             fs::remove("s-ro.txt");
             fs::create_directory("s-ro.txt");
         },
         "error 75"},
        {"a book without its end line, after its flush",
         [] { ProgramRun::writeBook("s-ac.txt", manyVerses(95), false); }, "error 62",
         {{"nt", 1}, {"nt", 90}, {"ac", 1}, {"ac", 85}}},
        {"a book without its end line or any verse",
         [] { ProgramRun::writeBook("s-mc.txt", {"1.1    Au commencement."}, false); }, "error 62"},
    };
    for (const Case& c : cases) {
        writeSaveAllLibrary();
        c.book();
        for (const SaveAll& search : c.searches) {
            expectSameResults(search, [](ProgramRun&) {}, std::string(c.name) + ", " + search.name(), c.end);
        }
        fs::remove_all("s-ro.txt");
    }
}

// Another program writes into the notebook while the scan runs: the record
// written as the scan goes gives up at its first batch, in the middle of the
// scan or at its end line, and the save is made at the end of the search
// from bibtempo.txt, once the other program lets go of the notebook (here
// when bibtempo.txt is whole). The notebook is then as an unhindered
// save-all leaves it.
TEST(WordScanTest, ASaveAllThatFindsTheNotebookBusyIsSavedWholeAtTheEnd) {
    using namespace saveall;
    struct Case {
        const char* name;
        std::function<void()> library;
        int verses;
    };
    const Case cases[] = {
        {"the first batch in the middle of the scan", [] { writeSaveAllLibrary(); }, 329},
        {"the first batch at the end line", [] { writeLibrary(); }, 27},
    };
    for (const Case& c : cases) {
        c.library();
        const Outcome unhindered = runSaveAll(true, {}, [](ProgramRun&) {});
        ASSERT_EQ(unhindered.end, foundLine(c.verses, true)) << c.name;

        TempFolder::write(kNotebookFile, kNotes);
        const int other = ::open(kNotebookFile, O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0) << c.name;
        ASSERT_EQ(::flock(other, LOCK_EX), 0) << c.name;
        std::atomic<bool> ended = false;
        std::thread letGo([&] {
            while (!ended && !(fs::exists(kResultsFile) && TempFolder::read(kResultsFile).ends_with("eof\r\n"))) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ::flock(other, LOCK_UN);
        });
        {
            ProgramRun run(ProgramRun::Entries{});
            startSaveAll(run, {});
            try {
                run.runFrom(Entry::ScopePromptOnly);
            } catch (const NumberedError& e) {
                ADD_FAILURE() << c.name << ": error " << e.number;
            }
            EXPECT_EQ(lastLines(run.shownLines(), 3),
                      (std::vector<std::string>{kClosing, foundLine(c.verses, true), kWordPrompt}))
                << c.name;
        }
        ended = true;
        letGo.join();
        ::close(other);
        EXPECT_EQ(TempFolder::read(kNotebookFile), unhindered.notebook) << c.name;
        EXPECT_EQ(TempFolder::read(kResultsFile), "") << c.name;
    }
}

}  // namespace
}  // namespace lumavers::test
