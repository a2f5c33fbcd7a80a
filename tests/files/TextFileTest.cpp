#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/TextFile.h"
#include "support/TempFolder.h"
#include "text/NumberedError.h"

namespace lumavers {
namespace {

using test::TempFolder;

TEST(TextFileTest, ReadsLinesEndedByCrLfOrLf) {
    TempFolder::write("book.txt", "1.1    a\r\n1.2    b\n\r\n3.1  c  \r\neof");
    TextFiles files;
    files.open("book.txt", 1, FileMode::Read);
    std::string line;
    for (const char* expected : {"1.1    a", "1.2    b", "", "3.1  c  ", "eof"}) {
        files.readLine(1, line);
        EXPECT_EQ(line, expected);
    }
    EXPECT_THROW(files.readLine(1, line), NumberedError);
}

TEST(TextFileTest, LongLinesAcrossTheReadBuffer) {
    const std::string longLine(200000, 'x');
    TempFolder::write("long.txt", "a\r\n" + longLine + "\r\nb\r\n");
    TextFiles files;
    files.open("long.txt", 2, FileMode::Read);
    EXPECT_EQ(files.readLine(2), "a");
    EXPECT_EQ(files.readLine(2), longLine);
    EXPECT_EQ(files.readLine(2), "b");
}

// An editor's byte-order mark at the start of a book must not hide the verse
// number of its first line, whatever the line's encoding; a mark anywhere else
// is text like any other.
TEST(TextFileTest, AByteOrderMarkAtTheStartOfAFileIsNotRead) {
    const std::string bom = "\xEF\xBB\xBF";
    TempFolder::write("book.txt", bom + "1.1    Boaz \x82tait\r\n" + bom + "1.2    b\r\neof\r\n");
    TempFolder::write("bom-only.txt", bom);
    TextFiles files;
    files.open("book.txt", 1, FileMode::Read);
    EXPECT_EQ(files.readLine(1), "1.1    Boaz \x82tait");
    EXPECT_EQ(files.readLine(1), bom + "1.2    b");
    files.close(1);
    // The block reading of the word search sees the same bytes.
    files.open("book.txt", 1, FileMode::Read);
    while (files.readMore(1)) {
    }
    EXPECT_EQ(files.buffered(1), "1.1    Boaz \x82tait\r\n" + bom + "1.2    b\r\neof\r\n");
    files.close(1);
    files.open("bom-only.txt", 2, FileMode::Read);
    EXPECT_THROW(files.readLine(2), NumberedError) << "a file that holds only the mark holds no line";
}

TEST(TextFileTest, WritesCrLfAndAppends) {
    TextFiles files;
    files.open("notes.txt", 3, FileMode::Write);
    files.writeLine(3, "one");
    files.writeText(3, "two");
    files.close(3);
    files.open("notes.txt", 3, FileMode::Append);
    files.writeLine(3, "");
    files.close(3);
    EXPECT_EQ(TempFolder::read("notes.txt"), "one\r\ntwo\r\n");
    files.open("notes.txt", 3, FileMode::Write);
    files.close(3);
    EXPECT_EQ(TempFolder::read("notes.txt"), "");
}

TEST(TextFileTest, FailuresAreNumberedWithTheLineOfTheCall) {
    std::filesystem::create_directory("folder.txt");
    TempFolder::write("short.txt", "only\r\n");
    struct Case {
        const char* name;
        int number;
        std::function<void(TextFiles&)> action;
    };
    const Case cases[] = {
        {"missing file", 53, [](TextFiles& f) { f.open("missing.txt", 1, FileMode::Read); }},
        {"read past the last line", 62, [](TextFiles& f) {
             f.open("short.txt", 1, FileMode::Read);
             f.readLine(1);
             f.readLine(1);
         }},
        {"a folder read as a book", 75, [](TextFiles& f) { f.open("folder.txt", 1, FileMode::Read); }},
        {"a folder opened for appending", 75, [](TextFiles& f) { f.open("folder.txt", 3, FileMode::Append); }},
        {"missing folder", 76, [](TextFiles& f) { f.open("nowhere/x.txt", 3, FileMode::Append); }},
        {"channel already open", 55, [](TextFiles& f) {
             f.open("short.txt", 2, FileMode::Read);
             f.open("short.txt", 2, FileMode::Read);
         }},
        {"disk full", 61, [](TextFiles& f) {
             f.open("/dev/full", 3, FileMode::Append);
             f.writeLine(3, "verse");
         }},
    };
    for (const Case& c : cases) {
        TextFiles files;
        try {
            c.action(files);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number, c.number) << c.name;
            EXPECT_GT(e.line, 50) << c.name << ": the line of the call in this file";
        }
    }
}

// What a guard lets through, for links and second names made by the user
// (those of another user are tried through the whole program, as root).
TEST(TextFileTest, GuardsAgainstPlantedNames) {
    namespace fs = std::filesystem;
    TempFolder::write("mine.txt", "mine\r\n");
    fs::create_symlink("mine.txt", "link.txt");
    fs::create_symlink("loop.txt", "loop.txt");
    TempFolder::write("shared.txt", "");
    fs::create_hard_link("shared.txt", "second.txt");
    struct Case {
        const char* name;
        FileGuard guard;
        FileMode mode;
        int number;  // 0: opened
    };
    const Case cases[] = {
        {"link.txt", FileGuard::None, FileMode::Append, 0},
        {"link.txt", FileGuard::OwnLinks, FileMode::Append, 0},
        {"link.txt", FileGuard::OwnFile, FileMode::Append, 75},
        {"link.txt", FileGuard::OwnFile, FileMode::Write, 75},
        {"link.txt", FileGuard::OwnFile, FileMode::Read, 75},
        {"loop.txt", FileGuard::None, FileMode::Read, 75},
        {"loop.txt", FileGuard::OwnLinks, FileMode::Append, 75},
        {"second.txt", FileGuard::OwnLinks, FileMode::Append, 0},
        {"second.txt", FileGuard::OwnFile, FileMode::Write, 75},
        {"mine.txt", FileGuard::OwnFile, FileMode::Append, 0},
    };
    for (const Case& c : cases) {
        TextFiles files;
        const std::string what = std::string(c.name) + " guard " + std::to_string(static_cast<int>(c.guard)) +
                                 " mode " + std::to_string(static_cast<int>(c.mode));
        try {
            files.open(c.name, 3, c.mode, c.guard);
            EXPECT_EQ(c.number, 0) << what << ": opened";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number, c.number) << what;
        }
    }
    EXPECT_EQ(TempFolder::read("mine.txt"), "mine\r\n") << "no refused Write cut the file";
}

// A record is taken back on a plain file; on a pipe or a device there is
// nothing to cut, and nothing is tried.
TEST(TextFileTest, RecordsAreTakenBackOnPlainFiles) {
    TempFolder::write("notes.txt", "old\r\n");
    TextFiles files;
    files.open("notes.txt", 3, FileMode::Append);
    files.beginRecord(3);
    files.writeLine(3, "half a record");
    files.abandonRecord();
    files.writeLine(3, "whole");
    files.close(3);
    EXPECT_EQ(TempFolder::read("notes.txt"), "old\r\nwhole\r\n") << "cut back, then appended to";

    files.open("notes.txt", 3, FileMode::Append);
    files.beginRecord(3);
    files.writeLine(3, "kept");
    files.keepRecord();
    files.abandonRecord();
    files.close(3);
    EXPECT_EQ(TempFolder::read("notes.txt"), "old\r\nwhole\r\nkept\r\n");

    files.open("/dev/null", 3, FileMode::Append);
    files.beginRecord(3);
    files.writeLine(3, "gone");
    files.abandonRecord();
    files.close(3);
    EXPECT_EQ(TempFolder::read("notes.txt"), "old\r\nwhole\r\nkept\r\n");

    // Closing the channel forgets the mark: the descriptor may be reused.
    files.open("notes.txt", 3, FileMode::Append);
    files.beginRecord(3);
    files.close(3);
    TempFolder::write("other.txt", "other\r\n");
    files.open("other.txt", 3, FileMode::Append);
    abandonPendingRecord();
    files.close(3);
    EXPECT_EQ(TempFolder::read("other.txt"), "other\r\n");
}

// Two programs append to one file (two copies of the program on one
// notebook): a record waits for the other's to end, and a record cut back
// never takes another's with it.
TEST(TextFileTest, RecordsOfTwoProgramsNeverMix) {
    const auto otherProgram = [](std::string_view record, int readyPipe) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        const int fd = ::open("notes.txt", O_WRONLY | O_APPEND);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        if (readyPipe >= 0 && ::write(readyPipe, "x", 1) != 1) ::_exit(1);
        if (readyPipe >= 0) ::usleep(200'000);  // a long record, the lock held
        const bool whole = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
        ::_exit(whole ? 0 : 1);
    };
    const auto waitFor = [](pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    TempFolder::write("notes.txt", "old\r\n");
    TextFiles files;

    // The other's record is under way: this one waits for it, then finds the
    // file as the other left it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = otherProgram("theirs\r\n", ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    files.open("notes.txt", 3, FileMode::Append);
    // Asked not to wait, it is refused at once, and the file is untouched.
    try {
        files.beginRecord(3, false);
        ADD_FAILURE() << "a record began under the other's lock";
    } catch (const NumberedError& e) {
        EXPECT_EQ(e.number, 70);
    }
    EXPECT_EQ(files.beginRecord(3).size, 13) << "the record began before the other's ended";
    files.writeLine(3, "mine");
    files.keepRecord();
    files.close(3);
    EXPECT_TRUE(waitFor(first));
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(TempFolder::read("notes.txt"), "old\r\ntheirs\r\nmine\r\n");

    // This record is under way when the other wants to write; it is cut back,
    // and the other's comes after, whole.
    files.open("notes.txt", 3, FileMode::Append);
    files.beginRecord(3);
    files.writeText(3, "half of ");
    const pid_t second = otherProgram("again\r\n", -1);
    ::usleep(100'000);
    files.writeText(3, "a record");
    files.abandonRecord();
    files.close(3);
    EXPECT_TRUE(waitFor(second));
    EXPECT_EQ(TempFolder::read("notes.txt"), "old\r\ntheirs\r\nmine\r\nagain\r\n");
}

TEST(TextFileTest, ReadOnlyFolderIsPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    TextFiles files;
    try {
        files.open("lumavers.txt", 3, FileMode::Append);
        ADD_FAILURE() << "no error";
    } catch (const NumberedError& e) {
        EXPECT_EQ(e.number, 70);
    }
}

TEST(TextFileTest, CloseAllClosesEveryChannel) {
    TempFolder::write("a.txt", "eof\r\n");
    TextFiles files;
    files.open("a.txt", 1, FileMode::Read);
    files.open("b.txt", 3, FileMode::Append);
    files.closeAll();
    EXPECT_FALSE(files.isOpen(1));
    EXPECT_FALSE(files.isOpen(3));
    files.open("a.txt", 1, FileMode::Read);  // the channel is free again
}

}  // namespace
}  // namespace lumavers
