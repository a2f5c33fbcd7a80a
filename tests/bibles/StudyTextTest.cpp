// The study file key f gives a folder without one: the plan of the year
// reads every chapter once and the New Testament and the Psalms twice, each
// day a line the reference prompt takes; written once, never over the
// user's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "search/VerseLookup.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::test {
namespace {

// Checks the study plan's text, then how the program hands it out. The first test tallies the
// chapters named on the day lines and compares the tally with the expected readings. The second
// runs the program twice in one temporary folder, with the user's edit between the runs. Both take
// the plan from this path, beside the built library.
const std::string kStudyText =
    std::filesystem::path(LUMAVERS_BUILT_LIBRARY).parent_path().string() + "/etude.txt";

TEST(StudyTextTest, ThePlanReadsTheBibleOnceAndTheNewTestamentAndThePsalmsTwice) {
    std::istringstream text(TempFolder::read(kStudyText));
    std::map<std::pair<std::string, int>, int> read;  // (book, chapter): times
    BookCatalogue catalogue;
    int days = 0;
    for (std::string line; std::getline(text, line);) {
        if (!line.starts_with("Jour ")) continue;
        ++days;
        const std::string references = line.substr(line.find(" : ") + 3);
        EXPECT_EQ(parseReferences(references, catalogue).failure, ReferenceFailure::None) << line;
        std::istringstream parts(references);
        // Splits the references again, apart from the parser, to count chapters: "ps 1-3;jn 4"
        // adds one reading each to Psalms 1, 2 and 3 and to John 4.
        for (std::string part; std::getline(parts, part, ';');) {
            std::istringstream words(part);
            std::string book, chapters;
            words >> book >> chapters;
            const std::size_t dash = chapters.find('-');
            const int first = std::stoi(chapters.substr(0, dash));
            const int last = dash == std::string::npos ? first : std::stoi(chapters.substr(dash + 1));
            for (int c = first; c <= last; ++c) ++read[{book, c}];
        }
    }
    EXPECT_EQ(days, 365);
    std::size_t chapters = 0;
    for (const auto& [chapter, times] : read) {
        const std::size_t book = *bookOfAbbreviation(chapter.first);
        // Book positions count from 0: the 39 Old Testament books take 0 to 38, so 39 is the first
        // of the New Testament.
        const int expected = book >= 39 || chapter.first == "ps" ? 2 : 1;
        EXPECT_EQ(times, expected) << chapter.first << " " << chapter.second;
        ++chapters;
    }
    // The map holds only chapters that were read, so the loop above can't notice one left out;
    // this total does.
    EXPECT_EQ(chapters, 1189u) << "every chapter";
}

TEST(StudyTextTest, KeyFWritesTheStudyFileOnceAndNeverOverTheUsersOwn) {
    TempFolder folder;
    {
        ProgramRun run(StartOptions{.colour = false, .reference = {}, .version = VersionId::First, .settings = nullptr,
                                    .studyText = kStudyText});
        run.press("f");
        // Stops the test here if no editor was started, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(run.terminal().shellCalls().empty());
        EXPECT_EQ(run.terminal().shellCalls().back().args, std::vector<std::string>{"etude.txt"});
    }
    EXPECT_EQ(TempFolder::read("etude.txt"), TempFolder::read(kStudyText));
    // Text unlike the plan's, so that a second copy over it would show in the last check.
    TempFolder::write("etude.txt", "Mes notes.\n");
    {
        ProgramRun run(StartOptions{.colour = false, .reference = {}, .version = VersionId::First, .settings = nullptr,
                                    .studyText = kStudyText});
        run.press("f");
    }
    EXPECT_EQ(TempFolder::read("etude.txt"), "Mes notes.\n");
}

}  // namespace
}  // namespace lumavers::test
