/*
 * Checks the scratch files on disk: the exact bytes that flushing, appending, clearing and saving
 * leave behind, the errors clearing raises, and how the folder lock behaves. Most tests walk a
 * table whose rows hold a setup or some operations next to the expected result. File names are
 * bare, so each case builds its TempFolder before it writes, plants or locks anything. The cases
 * then look at the files themselves and at the channels TextFiles still has open, since an
 * operation must leave neither extra bytes nor an open scratch channel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/TextFile.h"
#include "notebook/ScratchFiles.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "text/NumberedError.h"

namespace lumavers {
namespace {

using test::TempFolder;

// Each row runs against a TextFiles that already has a book open on channel 1, and the whole file
// is compared, so a missing or doubled line end fails too.
TEST(ScratchFilesTest, FileBytesAfterEachRoad) {
    struct Case {
        const char* name;
        std::function<void(TextFiles&)> operations;
        const char* file;
        std::string expected;
    };
    const Case cases[] = {
        {"a flush leaves an empty line behind its results",
         [](TextFiles& f) {
             clearResults(f);
             // The flush writes its text and then one extra CRLF, which is the blank line before
             // 1.3; the append adds only its own text and, because its last argument is true, the
             // eof line.
             flushResults(f, " -GE 1.1    a\r\n -GE 1.2    b\r\n");
             appendBookResults(f, " -GE 1.3    c\r\n", true);
         },
         kResultsFile, " -GE 1.1    a\r\n -GE 1.2    b\r\n\r\n -GE 1.3    c\r\neof\r\n"},
        {"the end line comes only after the last book",
         [](TextFiles& f) {
             clearResults(f);
             appendBookResults(f, " -GE 1.1    a\r\n", false);
             // A book with no results adds no byte, not even a line end, so 2.1 follows 1.1
             // directly.
             appendBookResults(f, "", false);
             appendBookResults(f, " -LEV 2.1    b\r\n", true);
         },
         kResultsFile, " -GE 1.1    a\r\n -LEV 2.1    b\r\neof\r\n"},
        {"a one-book search that finds nothing", [](TextFiles& f) { appendBookResults(f, "", true); },
         kResultsFile, "eof\r\n"},
        {"clearing cuts earlier results to nothing",
         [](TextFiles& f) {
             // These 20 bytes, eof line included, must be gone after the clearing, while the file
             // itself stays: the loop below also checks that it exists.
             appendBookResults(f, " -GE 1.1    a\r\n", true);
             clearResults(f);
         },
         kResultsFile, ""},
        {"trailing spaces are kept in the results",
         [](TextFiles& f) { appendBookResults(f, " -GE 1.1    a   \r\n", true); }, kResultsFile,
         " -GE 1.1    a   \r\neof\r\n"},
        {"a scan's writer gives the bytes of a flush and of each book's results",
         [](TextFiles& f) {
             clearResults(f);
             ResultsWriter results(f);
             results.flush(" -GE 1.1    a\r\n -GE 1.2    b\r\n");
             results.appendBook(" -GE 1.3    c\r\n", false);
             results.appendBook("", false);
             results.appendBook(" -LEV 2.1    d   \r\n", true);
             results.close();
         },
         kResultsFile, " -GE 1.1    a\r\n -GE 1.2    b\r\n\r\n -GE 1.3    c\r\n -LEV 2.1    d   \r\neof\r\n"},
        {"what a scan's writer was given reaches the file when an error cuts the scan short",
         [](TextFiles& f) {
             clearResults(f);
             try {
                 // Declared inside the try, so the error destroys the writer before the handler
                 // runs; its text must reach the file without a call to close. No eof line
                 // follows, as no book was marked as the last.
                 ResultsWriter results(f);
                 results.appendBook(" -GE 1.1    a\r\n", false);
                 f.open("s-ex.txt", 3, FileMode::Read);  // a missing book: error 53
             } catch (const NumberedError& e) {
                 EXPECT_EQ(e.number, 53);
             }
         },
         kResultsFile, " -GE 1.1    a\r\n"},
        {"the verse file holds the second of two saves",
         [](TextFiles& f) {
             writeVerseFile(f, "-1JN 4.8    Dieu est amour");
             writeVerseFile(f, "-GE 1.1    Au commencement   ");
         },
         kVerseFile, "-GE 1.1    Au commencement   \r\neof\r\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TempFolder::write("s-ge.txt", "1.1    Au commencement\r\neof\r\n");
        TextFiles files;
        // Left open through the operations: reading its first line at the end shows that none of
        // them closed channel 1 or moved its position.
        files.open("s-ge.txt", 1, FileMode::Read);
        c.operations(files);
        EXPECT_TRUE(std::filesystem::exists(c.file)) << c.name;
        EXPECT_EQ(TempFolder::read(c.file), c.expected) << c.name;
        EXPECT_FALSE(files.isOpen(2)) << c.name;
        EXPECT_FALSE(files.isOpen(3)) << c.name;
        EXPECT_EQ(files.readLine(1), "1.1    Au commencement") << c.name << ": the book file is left alone";
    }
}

// The number of the error clearing bibtempo.txt meets; 0 when none.
int clearingError(TextFiles& files) {
    // A NumberedError becomes a plain number to compare with the table; another kind of exception
    // passes through and fails the test.
    try {
        clearResults(files);
    } catch (const NumberedError& e) {
        return e.number;
    }
    return 0;
}

// Clearing an empty bibtempo.txt of the user's own changes nothing and takes
// no open; anything else in its place, empty as it may be, still gets the
// guarded open and its refusal, and a missing one is made.
TEST(ScratchFilesTest, ClearingRefusesWhatIsNotTheUsersOwnFileEvenEmpty) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void()> plant;
        int number;  // 0: no error, and an empty file there
    };
    const Case cases[] = {
        {"missing", [] {}, 0},
        {"empty", [] { TempFolder::write(kResultsFile, ""); }, 0},
        {"a link to an empty file",
         [] {
             TempFolder::write("target.txt", "");
             fs::create_symlink("target.txt", kResultsFile);
         },
         75},
        {"a second name of an empty file",
         [] {
             TempFolder::write("target.txt", "");
             // Both names now belong to one regular file, so its type looks ordinary and only its
             // link count, 2, gives it away.
             fs::create_hard_link("target.txt", kResultsFile);
         },
         75},
        {"an empty folder", [] { fs::create_directory(kResultsFile); }, 75},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.plant();
        TextFiles files;
        EXPECT_EQ(clearingError(files), c.number) << c.name;
        if (c.number == 0) {
            EXPECT_EQ(TempFolder::read(kResultsFile), "") << c.name;
        }
        EXPECT_FALSE(files.isOpen(kScratchChannel)) << c.name;
    }
}

// An empty bibtempo.txt the user may not write is refused when it is
// cleared, as a file with text in it is, and not at the first write of
// results (run as an ordinary user: root writes any file).
TEST(ScratchFilesTest, ClearingAnEmptyFileTheUserMayNotWriteIsRefused) {
    const test::ChildOutcome outcome = test::runInChild({.ordinaryUser = true}, [] {
        TempFolder folder;
        TempFolder::write(kResultsFile, "");
        std::filesystem::permissions(kResultsFile, std::filesystem::perms::owner_read);
        TextFiles files;
        EXPECT_EQ(clearingError(files), 70);
    });
    if (outcome == test::ChildOutcome::NoOrdinaryUser) GTEST_SKIP() << "no ordinary user to run as";
    // A failed EXPECT in the child counts in that process, so the outcome is what carries it to
    // this one.
    EXPECT_TRUE(outcome == test::ChildOutcome::Passed) << "see the failures above";
}

// One run per folder: a second lock on the same scratch files is refused for
// as long as the first is held, and nothing planted in bibtempo.txt's place is
// locked (or changed) through.
TEST(ScratchFilesTest, OneRunHoldsTheScratchFilesOfItsFolder) {
    using State = ScratchFilesLock::State;
    {
        TempFolder folder;
        {
            const ScratchFilesLock first;
            EXPECT_EQ(first.state(), State::Held);
            EXPECT_TRUE(std::filesystem::exists(kResultsFile));
            EXPECT_EQ(TempFolder::read(kResultsFile), "");
            // The second lock is refused even within one process, and its constructor returns with
            // Busy instead of waiting for the first.
            const ScratchFilesLock second;
            EXPECT_EQ(second.state(), State::Busy);
        }
        // Both locks went out of scope above, which must free the files again.
        const ScratchFilesLock afterTheFirst;
        EXPECT_EQ(afterTheFirst.state(), State::Held);
    }
    {
        TempFolder folder;
        TempFolder::write(kResultsFile, " -GE 1.1 a\r\n");
        const ScratchFilesLock lock;
        EXPECT_EQ(lock.state(), State::Held);
        EXPECT_EQ(TempFolder::read(kResultsFile), " -GE 1.1 a\r\n") << "what is there is left alone";
    }
    {
        TempFolder folder;
        TempFolder::write("target.txt", "theirs");
        std::filesystem::create_symlink("target.txt", kResultsFile);
        const ScratchFilesLock lock;
        EXPECT_EQ(lock.state(), State::Unguarded) << "a link in the scratch file's place";
        EXPECT_EQ(TempFolder::read("target.txt"), "theirs");
    }
}

}  // namespace
}  // namespace lumavers
