#include "console/Shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <string>

#include "support/TempFolder.h"

namespace lumavers {
namespace {

using test::TempFolder;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The "editor" writes how many arguments it got and the first one.
constexpr const char* kRecordingEditor = "sh -c 'printf \"%s|%s\" \"$#\" \"$1\" > args.txt' sh";

TEST(ShellTest, AFileNameReachesTheEditorAsOneArgumentWhateverItHolds) {
    TempFolder folder;
    ScopedVariable visual("VISUAL", kRecordingEditor);
    for (const std::string name : {"lumavers.txt", "mes notes.txt", "l'étude \"deux\".txt", "$(touch pris).txt",
                                   "a;b`c`*.txt", "-n"}) {
        std::remove("args.txt");
        ASSERT_EQ(runShellScript(editorScript(), {name}), 0) << name;
        EXPECT_EQ(TempFolder::read("args.txt"), "1|" + name) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("pris")) << "a file name ran as a command";
}

TEST(ShellTest, TheShellGetsDefaultSignalsAndTheProgramKeepsItsOwn) {
    TempFolder folder;
    // The program ignores SIGPIPE; the shell must not inherit that, and Ctrl-C
    // must end it.
    std::signal(SIGPIPE, SIG_IGN);
    for (const char* sig : {"INT", "QUIT", "PIPE"}) {
        ASSERT_EQ(runShellScript(std::string("kill -s ") + sig + " $$; echo survived > after.txt", {}), 0) << sig;
        EXPECT_FALSE(std::filesystem::exists("after.txt")) << "SIG" << sig << " did not end the shell";
    }
    // While the shell ran, Ctrl-C was its own, not the program's; afterwards
    // the program's actions are back.
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_IGN);
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::signal(SIGPIPE, SIG_DFL);
}

// An ignored signal stays ignored across exec: the editor must not inherit
// what the program (or curses) ignores.
TEST(ShellTest, TheShellInheritsNoIgnoredSignal) {
    TempFolder folder;
    const int ignored[] = {SIGPIPE, SIGXFSZ, SIGTTIN, SIGTTOU};
    struct sigaction ignore {}, old[std::size(ignored)];
    ignore.sa_handler = SIG_IGN;
    for (std::size_t n = 0; n < std::size(ignored); ++n) sigaction(ignored[n], &ignore, &old[n]);
    ASSERT_EQ(runShellScript("grep SigIgn /proc/$$/status > ignored.txt", {}), 0);
    for (std::size_t n = 0; n < std::size(ignored); ++n) sigaction(ignored[n], &old[n], nullptr);
    const std::string line = TempFolder::read("ignored.txt");
    ASSERT_TRUE(line.starts_with("SigIgn:")) << line;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    for (int sig : ignored) EXPECT_EQ(mask & (1ULL << (sig - 1)), 0U) << "signal " << sig << " ignored in the shell";
}

TEST(ShellTest, WithoutAnyEditorTheUserIsToldWhatToSet) {
    ScopedVariable visual("VISUAL", "");
    ScopedVariable editor("EDITOR", "");
    ScopedVariable path("PATH", "/nonexistent");
    EXPECT_NE(editorScript().find("Définissez la variable EDITOR"), std::string::npos);
}

}  // namespace
}  // namespace lumavers
