// lumavers --help and --version: they answer without a terminal and end the
// program; every other argument leaves the program to run as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "lumavers/Version.h"
#include "samples/SampleLibrary.h"
#include "support/TempFolder.h"

namespace lumavers {
namespace {

// Characters, not bytes: the text goes to an 80-column terminal in UTF-8.
std::size_t widthOf(std::string_view line) {
    std::size_t width = 0;
    for (const char c : line) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

TEST(CommandLine, TheFirstOfHelpAndVersionAnswersAndAnyOtherArgumentIsIgnored) {
    const std::string usage = commandLineAnswer({"--help"}, "9.8").value_or("");
    ASSERT_TRUE(usage.starts_with("Usage : lumavers [--help | --version]\n")) << usage;
    const std::string version = "lumavers 9.8\n";

    struct Row {
        std::vector<std::string_view> args;
        std::optional<std::string> answer;
    };
    const Row rows[] = {
        {{}, std::nullopt},
        {{"jn", "3.16", "--couleur", "-", "--"}, std::nullopt},
        {{"--Help", "--help=oui", "-help", "--versions", "-v"}, std::nullopt},
        {{"-h"}, usage},
        {{"--version"}, version},
        {{"dossier", "--version"}, version},
        {{"--version", "--help"}, version},
        {{"-x", "--help", "--version"}, usage},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const auto arg : row.args) line += " " + std::string(arg);
        EXPECT_EQ(commandLineAnswer(row.args, "9.8"), row.answer) << "lumavers" << line;
    }
}

TEST(CommandLine, UsageFitsTheScreenAndNamesBothOptions) {
    const std::string usage = *commandLineAnswer({"--help"}, kVersion);
    ASSERT_TRUE(usage.ends_with("\n"));
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(widthOf(line), 79u) << line;
    }
    EXPECT_NE(usage.find("\n  --help "), std::string::npos);
    EXPECT_NE(usage.find("\n  --version "), std::string::npos);
}

TEST(CommandLine, TheSampleGeneratorAnswersVersionAndHelpWithoutWritingAnything) {
    test::TempFolder folder;
    std::ostringstream out, err;
    EXPECT_EQ(samples::runCommand({"lib", "--version"}, out, err), 0);
    EXPECT_EQ(out.str(), "lumavers-samples " + std::string(kVersion) + "\n");
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_FALSE(std::filesystem::exists("lib"));

    std::ostringstream help;
    EXPECT_EQ(samples::runCommand({"lib", "-h"}, help, err), 0);
    EXPECT_NE(help.str().find("\n  --version "), std::string::npos) << help.str();
    EXPECT_FALSE(std::filesystem::exists("lib"));
}

}  // namespace
}  // namespace lumavers
