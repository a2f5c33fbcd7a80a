// File faults met by the whole program, as the user would meet them: each
// one reaches the error screen with its number and explanation, Enter starts
// the program again with every file closed, and the notes already in the
// notebook are still there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "notebook/NotebookWriter.h"
#include "notebook/ScratchFiles.h"
#include "support/ChildProcess.h"
#include "support/ProgramRun.h"
#include "support/ScreenTexts.h"
#include "wordsearch/WordSearchFixtures.h"

namespace lumavers::test {
namespace {

namespace fs = std::filesystem;

// A few kilobytes, as a notebook in use holds.
const std::string kOldNotes = [] {
    std::string notes;
    for (int n = 1; n <= 100; ++n) notes += "Mes notes du jour " + std::to_string(n) + ": 1Jn 4.8\r\n";
    return notes + "\r\n\r\n";
}();

void writeJohn() { ProgramRun::writeBook("s-jn.txt", {"3.16   Car Dieu a tant aimé le monde."}); }
void writeOldNotes() { TempFolder::write(kNotebookFile, kOldNotes); }

// From the colour question: the reference search, a lookup, key e.
void saveJohn316(ProgramRun& run) {
    run.toModeScreen();
    run.press("r");
    run.typeLine("jn 3.16");
    run.press("e");
}

// From the colour question: a word search of the whole Bible saved whole.
void saveAllOfPeace(ProgramRun& run) {
    startSearch(run, "bi", "paix");
    run.press("t");
}

struct FaultCase {
    const char* name;
    std::function<void()> setUp;  // the files of the folder, the fault among them
    std::function<void(ProgramRun&)> act;
    int number;
    const char* explanation;
    bool notebookKeepsOldNotes = true;  // false: the notebook is the fault itself
    ChildSettings child{};
    std::function<void()> check = [] {};  // more about the files the fault left
};

void checkFault(const FaultCase& c) {
    c.setUp();
    ProgramRun run;
    c.act(run);
    const std::string screen = run.screenText();
    EXPECT_NE(screen.find(">>> Erreur  " + std::to_string(c.number) + "  à la ligne"), std::string::npos)
        << c.name << "\n" << screen;
    EXPECT_NE(screen.find(c.explanation), std::string::npos) << c.name << "\n" << screen;
    run.press("\r");
    EXPECT_EQ(run.row(7), kQuestionLine) << c.name << ": the program starts again";
    for (int channel = 1; channel <= 3; ++channel) {
        EXPECT_FALSE(run.files().isOpen(channel)) << c.name << ": channel " << channel;
    }
    if (c.notebookKeepsOldNotes) {
        EXPECT_TRUE(TempFolder::read(kNotebookFile).starts_with(kOldNotes)) << c.name;
    }
    c.check();
    run.press("q");
    EXPECT_EQ(run.exitCode(), 0) << c.name;
}

// Each case in a folder and a child process of its own.
void checkFaults(const std::vector<FaultCase>& cases) {
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const FaultCase& c = cases[n];
        const std::string folder = "case" + std::to_string(n);
        fs::create_directory(folder);
        if (c.child.ordinaryUser && ::geteuid() == 0) {
            fs::permissions(".", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
            ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0) << c.name;
        }
        const ChildOutcome outcome = runInChild(c.child, [&] {
            fs::current_path(folder);
            checkFault(c);
        });
        if (outcome == ChildOutcome::NoOrdinaryUser) {
            std::printf("[   SKIP   ] %s: no ordinary user to run as\n", c.name);
            continue;
        }
        EXPECT_TRUE(outcome == ChildOutcome::Passed) << c.name << ": see the failures above";
    }
}

TEST(FaultRunTest, NotebookFaults) {
    checkFaults({
        {"the notebook is on a full disk", [] { writeJohn(); fs::create_symlink("/dev/full", kNotebookFile); },
         saveJohn316, 61, "Disque plein.", false},
        // The disk fills up in the middle of the record: what the notebook held
        // before stays whole.
        {"the disk fills up during a save-all",
         [] {
             writeLibrary();
             writeOldNotes();
         },
         saveAllOfPeace, 61, "Disque plein.", true, {.fileSizeLimit = static_cast<long>(kOldNotes.size()) + 1000},
         [] {
             EXPECT_TRUE(TempFolder::read(kResultsFile).ends_with("eof\r\n")) << "the scan had ended";
             EXPECT_GT(TempFolder::read(kNotebookFile).size(), kOldNotes.size()) << "the save had begun";
         }},
        {"the notebook is a pipe nobody reads",
         [] {
             writeJohn();
             ASSERT_EQ(::mkfifo(kNotebookFile, 0600), 0);
         },
         saveJohn316, 68, "Périphérique indisponible.", false},
        {"a read-only folder, a verse saved",
         [] {
             writeJohn();
             writeOldNotes();
             fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
         },
         saveJohn316, 70, "Permission refusé.", true, {.ordinaryUser = true}},
        {"a read-only folder, a word search",
         [] {
             writeLibrary();
             writeOldNotes();
             fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
         },
         saveAllOfPeace, 70, "Permission refusé.", true, {.ordinaryUser = true}},
    });
}

TEST(FaultRunTest, BookFileFaults) {
    const auto folderFor = [](const char* book) {
        return [book] {
            writeLibrary({{book, {}}});
            writeOldNotes();
            fs::create_directory("s-" + std::string(book) + ".txt");
        };
    };
    checkFaults({
        {"a book file that is a folder", folderFor("jn"), saveJohn316, 75, "Erreur d'accès au chemin d'accès/fichier."},
        {"a folder met by a scan of the whole Bible", folderFor("ex"), saveAllOfPeace, 75,
         "Erreur d'accès au chemin d'accès/fichier."},
        // Opening a pipe nobody writes to would wait for ever.
        {"a book file that is a pipe",
         [] {
             writeOldNotes();
             ASSERT_EQ(::mkfifo("s-jn.txt", 0600), 0);
         },
         saveJohn316, 75, "Erreur d'accès au chemin d'accès/fichier."},
        // /dev/zero would be one endless line.
        {"a book file that is a device",
         [] {
             writeOldNotes();
             fs::create_symlink("/dev/zero", "s-jn.txt");
         },
         saveJohn316, 75, "Erreur d'accès au chemin d'accès/fichier."},
    });
}

// The scan keeps its book file open: removing the book being read changes
// nothing, removing a book still to come ends the search at the error screen.
TEST(FaultRunTest, BooksRemovedDuringAScanOfTheWholeBible) {
    writeLibrary({{"ge", {"1.1    La paix au commencement.", "1.2    Rien.", "1.3    Encore la paix."}}});
    writeOldNotes();
    ProgramRun run;
    startSearch(run, "bi", "paix");
    ASSERT_TRUE(run.shows(" -GE 1.1    La PAIX au commencement.")) << run.screenText();
    fs::remove("s-ge.txt");
    run.press(" ");
    EXPECT_TRUE(run.shows(" -GE 1.3    Encore la PAIX.")) << run.screenText();
    fs::remove("s-le.txt");
    run.press(" ");
    EXPECT_TRUE(run.shows(" -EX 1.2    PAIX sur la terre.")) << run.screenText();
    run.press(" ");
    EXPECT_NE(run.screenText().find(">>> Erreur  53  à la ligne"), std::string::npos) << run.screenText();
    run.press("\r");
    EXPECT_EQ(run.row(7), kQuestionLine);
    EXPECT_FALSE(run.files().isOpen(1));
    EXPECT_EQ(TempFolder::read(kNotebookFile), kOldNotes);
}

}  // namespace
}  // namespace lumavers::test
