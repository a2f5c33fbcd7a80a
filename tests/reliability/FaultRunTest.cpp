// File faults met by the whole program, as the user would meet them: each
// one reaches the error screen with its number and explanation, Enter starts
// the program again with every file closed, and the notes already in the
// notebook are still there.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "notebook/NotebookWriter.h"
#include "notebook/ScratchFiles.h"
#include "support/BookLibrary.h"
#include "support/ChildProcess.h"
#include "support/ProgramRun.h"
#include "support/ScreenTexts.h"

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
    // Files planted by another user (root, the child running as nobody),
    // before the child starts; the case needs root.
    std::function<void()> plantAsAnotherUser = nullptr;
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
        if (c.plantAsAnotherUser) {
            if (::geteuid() != 0) {
                std::printf("[   SKIP   ] %s: only root can plant files as another user\n", c.name);
                continue;
            }
            fs::current_path(folder);
            c.plantAsAnotherUser();
            fs::current_path("..");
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

// The disk fills up in the middle of a save-all: `room` bytes after what the
// notebook held (then writes fail: EFBIG, the limit of the child), not
// enough for the results, which the results file still holds. The record
// written in part is taken back: the notebook holds what it held before.
FaultCase diskFillsUp(const char* name, const std::string& oldNotes,
                      const std::map<std::string, std::vector<std::string>>& books, long room) {
    return {name,
            [oldNotes, books] {
                writeLibrary(books);
                TempFolder::write(kNotebookFile, oldNotes);
            },
            saveAllOfPeace,
            61,
            "Disque plein.",
            true,
            {.fileSizeLimit = static_cast<long>(oldNotes.size()) + room},
            [oldNotes] {
                EXPECT_TRUE(TempFolder::read(kResultsFile).ends_with("eof\r\n")) << "the scan had ended";
                EXPECT_TRUE(TempFolder::read(kNotebookFile) == oldNotes) << "the notebook as before the save";
            }};
}

const std::string kManyNotes = [] {
    std::string notes;
    for (int n = 0; n < 8; ++n) notes += kOldNotes;
    return notes;
}();

// 400 verses of peace: three batches of a save-all, some 24,000 bytes.
const std::vector<std::string> kPsalms = [] {
    std::vector<std::string> psalms;
    for (int n = 1; n <= 400; ++n) psalms.push_back(std::to_string(n) + ".1    Paix sur Israël, paix sur vous.");
    return psalms;
}();

TEST(FaultRunTest, NotebookFaults) {
    checkFaults({
        {"the notebook is on a full disk", [] { writeJohn(); fs::create_symlink("/dev/full", kNotebookFile); },
         saveJohn316, 61, "Disque plein.", false},
        diskFillsUp("the disk fills up in the first batch of a save-all", kOldNotes, {}, 1000),
        // Three batches of psalms: two go in whole, the third does not.
        diskFillsUp("the disk fills up in a later batch", kManyNotes, {{"ps", kPsalms}}, 20000),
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
        {"a book file that is a link to itself",
         [] {
             writeOldNotes();
             fs::create_symlink("s-jn.txt", "s-jn.txt");
         },
         saveJohn316, 75, "Erreur d'accès au chemin d'accès/fichier."},
        {"a book file that is a device",
         [] {
             writeOldNotes();
             fs::create_symlink("/dev/zero", "s-jn.txt");
         },
         saveJohn316, 75, "Erreur d'accès au chemin d'accès/fichier."},
    });
}

// A file of the user's, as the user's shell start-up file would be.
constexpr const char* kStartUpFile = ".profile";
const std::string kStartUpText = "PATH=$HOME/bin:$PATH\n";

void writeUsersStartUpFile() {
    TempFolder::write(kStartUpFile, kStartUpText);
    ASSERT_EQ(::chown(kStartUpFile, kNobody, kNobody), 0);
}

// A file another user left where the program writes its own, open to all.
void plantOthersFile(const char* name) {
    TempFolder::write(name, "planted\r\n");
    fs::permissions(name, fs::perms::all);
}

void expectStartUpFileUntouched() {
    EXPECT_EQ(TempFolder::read(kStartUpFile), kStartUpText) << "the file behind the link";
}

// Another user who can write into the folder plants the program's files as
// links to the user's own files, or as files of theirs: the program writes
// through none of them and says why.
TEST(FaultRunTest, FilesPlantedByAnotherUser) {
    const auto linkTo = [](const char* name) {
        return [name] {
            writeUsersStartUpFile();
            fs::create_symlink(kStartUpFile, name);
        };
    };
    const auto writeAll = [] {
        writeLibrary();
        writeJohn();
        writeOldNotes();
    };
    const char* kPathError = "Erreur d'accès au chemin d'accès/fichier.";
    const ChildSettings asUser{.ordinaryUser = true};
    checkFaults({
        {"bibtempo.txt a link to the user's start-up file", writeAll, saveAllOfPeace, 75, kPathError, true, asUser,
         expectStartUpFileUntouched, linkTo(kResultsFile)},
        {"bibtemp2.txt a link to the user's start-up file", writeAll, saveJohn316, 75, kPathError, true, asUser,
         expectStartUpFileUntouched, linkTo(kVerseFile)},
        {"bibtempo.txt a second name of the user's start-up file", writeAll, saveAllOfPeace, 75, kPathError, true,
         asUser, expectStartUpFileUntouched,
         [] {
             writeUsersStartUpFile();
             fs::create_hard_link(kStartUpFile, kResultsFile);
         }},
        {"bibtempo.txt a file of another user", writeAll, saveAllOfPeace, 70, "Permission refusé.", true, asUser,
         [] { EXPECT_EQ(TempFolder::read(kResultsFile), "planted\r\n") << "not emptied"; },
         [] { plantOthersFile(kResultsFile); }},
        {"bibtemp2.txt a file of another user", writeAll, saveJohn316, 70, "Permission refusé.", true, asUser,
         [] { EXPECT_EQ(TempFolder::read(kVerseFile), "planted\r\n") << "not emptied"; },
         [] { plantOthersFile(kVerseFile); }},
        // The user's own link is the user's choice; another user's is not.
        {"lumavers.txt a link of another user", writeJohn, saveJohn316, 75, kPathError, false, asUser,
         expectStartUpFileUntouched, linkTo(kNotebookFile)},
    });
}

// A book that is one endless line (a failed copy: gigabytes of NUL bytes)
// meets the limit of memory: error 7, and the memory of the line is given
// back before the error screen, so the program goes on.
TEST(FaultRunTest, OutOfMemoryOnAnEndlessLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
#else
    constexpr long kRoom = 256L << 20;
    const ChildOutcome outcome = runInChild({.moreMemory = kRoom}, [] {
        // The allocator as a program starts with it: an earlier test of this
        // process that freed large blocks has raised the size from which it
        // maps blocks on their own, and the program runs here in a thread of
        // its own, whose heap keeps its top however it is trimmed.
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        writeLibrary({{"ge", {"1.1    Au commencement."}}});
        { std::ofstream("s-jn.txt"); }
        fs::resize_file("s-jn.txt", 4L << 30);  // sparse: no disk is used
        ProgramRun run;
        const long before = memoryInUse();
        run.toModeScreen();
        run.press("r");
        run.typeLine("jn 3.16");
        const std::string screen = run.screenText();
        EXPECT_NE(screen.find(">>> Erreur  7  à la ligne"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Erreur innatendue, redémarrage du programme Lumavers."), std::string::npos) << screen;
        EXPECT_LT(memoryInUse(), before + (16L << 20)) << "the line's memory is given back";
        run.press("\r");
        EXPECT_EQ(run.row(7), kQuestionLine);
        run.toModeScreen();
        run.press("r");
        run.typeLine("ge 1.1");
        EXPECT_TRUE(run.shows("-GE 1.1    Au commencement.")) << run.screenText();
    });
    EXPECT_TRUE(outcome == ChildOutcome::Passed) << "see the failures above";
#endif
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
