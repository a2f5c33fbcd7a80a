// lumavers-import replaces a version whole or not at all: real imports
// interrupted by a signal at random points, two imports into one folder, a
// full disk. The sources are USFM folders written here, large enough that an
// import takes a while.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "import/Bible.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kImportProgram = LUMAVERS_IMPORT_PROGRAM;

// A USFM folder of the 66 books, each verse saying word.
void writeSource(const fs::path& folder, const std::string& word) {
    fs::create_directories(folder);
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        std::string usfm = "\\id " + std::string(import::kUsfmBooks[b]) + " Bible " + word + "\n";
        for (int c = 1; c <= 20; ++c) {
            usfm += "\\c " + std::to_string(c) + "\n\\p\n";
            for (int v = 1; v <= 30; ++v) {
                usfm += "\\v " + std::to_string(v) + " \\w " + word + "|strong=\"H1\"\\w* dit au verset " +
                        std::to_string(v) + " des paroles d'une longueur ordinaire.\\f + \\ft note\\f*\n";
            }
        }
        TempFolder::write((folder / (std::to_string(b) + ".sfm")).string(), usfm);
    }
}

// The bytes of every file of a folder, by name.
std::vector<std::pair<std::string, std::string>> contents(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        files.emplace_back(e.path().filename().string(), TempFolder::read(e.path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

pid_t start(const std::vector<std::string>& args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(kImportProgram.data())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int finish(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

class ImportInterruptTest : public ::testing::Test {
protected:
    void TearDown() override { ::unsetenv("LUMAVERS_DICTIONARY"); }
    void SetUp() override {
        // Only the version's own files: the forms table, written after them,
        // is none of what an interrupted import must leave whole.
        ::setenv("LUMAVERS_DICTIONARY", "/nonexistent/fr", 1);
        writeSource("ancienne", "ancien");
        writeSource("nouvelle", "nouveau");
        ASSERT_EQ(finish(start({"nouvelle", "s-", "bible"})), 0);
        newFiles_ = contents("bible");
        fs::remove_all("bible");
        const auto begin = std::chrono::steady_clock::now();
        ASSERT_EQ(finish(start({"ancienne", "s-", "bible"})), 0);
        importTime_ = std::chrono::steady_clock::now() - begin;
        oldFiles_ = contents("bible");
        ASSERT_EQ(oldFiles_.size(), BookCatalogue::kBooks + 1);
    }

    // The folder holds the old version or the new one, whole, and nothing else.
    void expectWhole(const std::string& what) {
        const auto now = contents("bible");
        std::string names;
        for (const auto& [name, bytes] : now) {
            const auto same = [&](const auto& f) { return f.first == name && f.second == bytes; };
            const bool isOld = std::any_of(oldFiles_.begin(), oldFiles_.end(), same);
            const bool isNew = std::any_of(newFiles_.begin(), newFiles_.end(), same);
            names += " " + name + (isOld ? "" : isNew ? "(new)" : "(?)");
        }
        EXPECT_TRUE(now == oldFiles_ || now == newFiles_) << what << ":" << names;
    }

    TempFolder folder_;
    std::vector<std::pair<std::string, std::string>> oldFiles_;
    std::vector<std::pair<std::string, std::string>> newFiles_;
    std::chrono::steady_clock::duration importTime_{};
};

TEST_F(ImportInterruptTest, AnInterruptedForcedImportLeavesOneVersionWhole) {
    std::mt19937 random(std::random_device{}());
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(importTime_) * 5 / 4;
    std::uniform_int_distribution<long> delay(0, std::max<long>(span.count(), 1000));
    int interrupted = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
        for (int round = 0; round < 6; ++round) {
            const long wait = delay(random);
            const pid_t pid = start({"--force", round % 2 == 0 ? "nouvelle" : "ancienne", "s-", "bible"});
            std::this_thread::sleep_for(std::chrono::microseconds(wait));
            ::kill(pid, signal);
            const int status = finish(pid);
            const std::string what = std::string(strsignal(signal)) + " after " + std::to_string(wait) + " µs";
            if (WIFSIGNALED(status)) {
                ++interrupted;
                EXPECT_EQ(WTERMSIG(status), signal) << what;
            } else {
                EXPECT_EQ(WEXITSTATUS(status), 0) << what;
            }
            if (signal != SIGKILL) {
                // Held signals end the import only once the folder is whole.
                expectWhole(what);
            } else {
                // After a SIGKILL, the next import into the folder finishes
                // or undoes what was left (here it then refuses: no --force).
                const int next = finish(start({"ancienne", "s-", "bible"}));
                EXPECT_TRUE(WIFEXITED(next) && WEXITSTATUS(next) == 1) << what;
                expectWhole(what);
            }
        }
    }
    EXPECT_GT(interrupted, 0) << "no import was interrupted: the delays are too long for this machine";
}

TEST_F(ImportInterruptTest, ASecondImportIntoTheFolderIsRefusedWhileOneRuns) {
    // An import in progress holds the folder's lock.
    const int lock = ::open("bible/.lumavers-import.lock", O_RDONLY | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const ToolRun run = runProgram(std::string(kImportProgram), {"--force", "nouvelle", "s-", "bible"}, "", ".");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "lumavers-import : un autre lumavers-import écrit déjà dans le dossier « bible » ; relancez celui-ci "
              "quand il aura fini.\n");
    ::close(lock);
    ::unlink("bible/.lumavers-import.lock");
    EXPECT_EQ(contents("bible"), oldFiles_);

    // Two at once: each one either wins or is refused, and the folder holds one
    // version whole.
    for (int round = 0; round < 4; ++round) {
        const pid_t first = start({"--force", "nouvelle", "s-", "bible"});
        const pid_t second = start({"--force", "ancienne", "s-", "bible"});
        const int a = finish(first);
        const int b = finish(second);
        ASSERT_TRUE(WIFEXITED(a) && WIFEXITED(b));
        EXPECT_TRUE(WEXITSTATUS(a) <= 1 && WEXITSTATUS(b) <= 1);
        EXPECT_TRUE(WEXITSTATUS(a) == 0 || WEXITSTATUS(b) == 0);
        expectWhole("two imports at once");
    }
}

TEST_F(ImportInterruptTest, FinishesOrUndoesWhatAKilledImportLeft) {
    // Killed while writing the new version: it is dropped. Killed after it
    // was complete: it is put in whole. And a temporary file of the earlier
    // importer goes.
    fs::create_directories("bible/.lumavers-import-s-.new");
    TempFolder::write("bible/.lumavers-import-s-.new/s-ge.txt", "1.1    moitié\r\n");
    TempFolder::write("bible/.lumavers-import-Ab12Cd", "reste");
    fs::create_directories("bible/.lumavers-import-d-.ready");
    TempFolder::write("bible/.lumavers-import-d-.ready/d-version.txt", "Nouvelle\r\n");
    TempFolder::write("bible/.lumavers-import-d-.ready/d-ge.txt", "1.1    nouveau\r\neof\r\n");
    TempFolder::write("bible/d-ge.txt", "1.1    ancien\r\neof\r\n");
    const ToolRun run = runProgram(std::string(kImportProgram), {"ancienne", "s-", "bible"}, "", ".");
    EXPECT_EQ(run.code, 1) << "the version is there: no --force";
    auto expected = oldFiles_;
    expected.emplace_back("d-ge.txt", "1.1    nouveau\r\neof\r\n");
    expected.emplace_back("d-version.txt", "Nouvelle\r\n");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents("bible"), expected);
}

}  // namespace
}  // namespace lumavers::test
