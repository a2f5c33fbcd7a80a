// The lines typed at the prompts, kept across runs: two runs and two copies
// under one state folder, the bound, files that cannot be read or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/HistoryFile.h"
#include "console/Keys.h"
#include "support/ScriptedTerminal.h"
#include "support/TempFolder.h"
#include "text/Cp437.h"

namespace lumavers::test {
namespace {

namespace fs = std::filesystem;

// A run of the console: the lines typed at a prompt of `kind`, read with the
// history file of folder.
std::vector<std::string> typeLines(const std::string& folder, LineHistory kind,
                                   const std::vector<std::vector<std::string>>& keysOfEachLine) {
    const HistoryFile file(folder);
    ScriptedTerminal terminal;
    terminal.endWhenEmpty();
    Console console(terminal);
    console.keepHistoryIn(file);
    std::vector<std::string> lines;
    for (const std::vector<std::string>& keys : keysOfEachLine) {
        for (const std::string& key : keys) terminal.push(key);
        lines.push_back(console.readLine(" -->", false, kind));
    }
    return lines;
}

TEST(HistoryFileTest, UpBringsBackTheLinesOfTheRunsBefore) {
    TempFolder folder;
    const std::string state = (folder.path() / "state").string();
    const std::string up{'\0', kScanUp};
    typeLines(state, LineHistory::References, {{"j", "n", " ", "3", ".", "1", "6", "\r"}});
    typeLines(state, LineHistory::Words, {{"\x82", "t", "e", "r", "n", "e", "l", "\r"}});  // a copy elsewhere, same user
    // The next run: Up recalls the reference typed last at that prompt, not
    // the words of the other.
    EXPECT_EQ(typeLines(state, LineHistory::References, {{up, "\r"}}), std::vector<std::string>{"jn 3.16"});
    EXPECT_EQ(typeLines(state, LineHistory::Words, {{up, "\r"}}), std::vector<std::string>{"\x82ternel"});
    EXPECT_EQ(TempFolder::read(state + "/historique.txt"), "r\tjn 3.16\nm\téternel\n")
        << "UTF-8, a line each, the prompt's letter first; a line recalled as it was is not kept twice";
}

TEST(HistoryFileTest, EachKindKeepsItsLastLines) {
    TempFolder folder;
    const HistoryFile file(folder.path().string());
    for (std::size_t n = 0; n < HistoryFile::kHistoryKept + 5; ++n) file.add(LineHistory::Titles, std::to_string(n));
    file.add(LineHistory::References, "jn 1.1");
    const std::vector<std::string> titles = file.load(LineHistory::Titles);
    ASSERT_EQ(titles.size(), HistoryFile::kHistoryKept);
    EXPECT_EQ(titles.front(), "5");
    EXPECT_EQ(titles.back(), std::to_string(HistoryFile::kHistoryKept + 4));
    EXPECT_EQ(file.load(LineHistory::References), std::vector<std::string>{"jn 1.1"});
}

TEST(HistoryFileTest, AFileThatCannotBeReadOrWrittenCostsTheHistoryOnly) {
    TempFolder folder;
    // A torn or foreign file: the lines it cannot use are passed over.
    TempFolder::write("historique.txt", "r\tjn 3.16\ngarbage\n\x01\x02\nr");
    const HistoryFile file(folder.path().string());
    EXPECT_EQ(file.load(LineHistory::References), std::vector<std::string>{"jn 3.16"});
    EXPECT_TRUE(file.add(LineHistory::References, "rm 8.28"));
    EXPECT_EQ(file.load(LineHistory::References), (std::vector<std::string>{"jn 3.16", "rm 8.28"}));
    // A folder in the file's place: nothing kept, nothing read, no failure.
    fs::remove("historique.txt");
    fs::create_directory("historique.txt");
    EXPECT_FALSE(file.add(LineHistory::References, "ps 23"));
    EXPECT_TRUE(file.load(LineHistory::References).empty());
    EXPECT_EQ(typeLines(folder.path().string(), LineHistory::References, {{"p", "s", "\r"}}), std::vector<std::string>{"ps"})
        << "the prompt works the same";
    // No folder to keep it in.
    EXPECT_FALSE(HistoryFile("").add(LineHistory::References, "ps 23"));
}

}  // namespace
}  // namespace lumavers::test
