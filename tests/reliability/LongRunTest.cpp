// A long session leaves nothing behind: after a hundred thousand screen
// hand-overs and ten thousand lookups the program holds as many open files
// and as much memory as it did before them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

#if defined(__SANITIZE_ADDRESS__)
#define LUMAVERS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMAVERS_ADDRESS_SANITIZER 1
#endif
#endif

namespace lumavers::test {
namespace {

long openFiles() {
    long count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Resident memory in kB.
long residentMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return -1;
}

struct Footprint {
    long files = 0;
    long memory = 0;
};

std::vector<std::string> keys(std::string_view text) {
    std::vector<std::string> out;
    for (char c : text) out.emplace_back(1, c);
    return out;
}

TEST(LongRunTest, HandOversAndLookupsLeaveNoFilesOrMemoryBehind) {
    ProgramRun::writeBook("s-jn.txt", {"1.1    Au commencement était la Parole.", "3.16   Car Dieu a tant aimé le monde.",
                                       "3.17   Dieu n'a pas envoyé son Fils."});
    // From the mode screen, q goes to the version screen and s back.
    const std::vector<std::string> handOvers = {"q", "s"};
    // A verse found and left with q, then one that is not there.
    const std::vector<std::string> lookups = keys("jn 3.16\rqjn 9.99\r");
    Footprint before, after;
    const auto footprint = [](Footprint& into) { return [&into] { into = {openFiles(), residentMemory()}; }; };
    ProgramRun run(ProgramRun::Entries{});
    ScriptedTerminal& terminal = run.terminal();
    terminal.type("n s");
    terminal.repeat(handOvers, 500);
    terminal.push("r");
    terminal.repeat(lookups, 50);
    terminal.atWait(footprint(before));
    terminal.type("m\r");
    terminal.repeat(handOvers, 50000);
    terminal.push("r");
    terminal.repeat(lookups, 5000);
    terminal.atWait(footprint(after));
    ASSERT_EQ(run.runWhole(), -1) << "the program ended before its keys";
    // Two prompts a lookup: the counter shows that every lookup was made.
    EXPECT_TRUE(run.shows("          Version (Quervalin Mirotte). Entrez votre recherche numero 10102"))
        << run.screenText();
    ASSERT_GT(before.files, 0);
    ASSERT_GT(before.memory, 0);
    EXPECT_EQ(after.files, before.files);
#if !defined(LUMAVERS_ADDRESS_SANITIZER)
    // AddressSanitizer holds freed memory back for a while; it finds leaks
    // itself.
    EXPECT_LE(after.memory, before.memory + 1024) << "kB";
#endif
}

}  // namespace
}  // namespace lumavers::test
