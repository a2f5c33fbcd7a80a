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

TEST(CommandLine, TheFirstOfHelpVersionAndAnUnknownOptionAnswersAndOperandsAreIgnored) {
    const std::string usage = commandLineAnswer({"--help"}, "9.8").value_or(CommandLineAnswer{}).text;
    ASSERT_TRUE(usage.starts_with("Usage : lumavers [--sans-accents] | --help | --version\n")) << usage;
    const CommandLineAnswer help{usage};
    const CommandLineAnswer version{"lumavers 9.8\n"};
    const auto unknown = [](const std::string& option) {
        return CommandLineAnswer{"lumavers : option inconnue « " + option + " ».\nPour l'aide : lumavers --help\n", true,
                                 2};
    };

    struct Row {
        std::vector<std::string_view> args;
        std::optional<CommandLineAnswer> answer;
    };
    const Row rows[] = {
        {{}, std::nullopt},
        {{"jn", "3.16", "-", "dossier"}, std::nullopt},
        {{"--", "-x", "--help"}, std::nullopt},
        {{"-h"}, help},
        {{"--version"}, version},
        {{"dossier", "--version"}, version},
        {{"--version", "--help"}, version},
        {{"--version", "-x"}, version},
        {{"-x", "--help", "--version"}, unknown("-x")},
        {{"--couleur"}, unknown("--couleur")},
        {{"--Help"}, unknown("--Help")},
        {{"--help=oui"}, unknown("--help=oui")},
        {{"-help"}, unknown("-help")},
        {{"--versions"}, unknown("--versions")},
        {{"jn", "-v"}, unknown("-v")},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const auto arg : row.args) line += " " + std::string(arg);
        const auto answer = commandLineAnswer(row.args, "9.8");
        EXPECT_EQ(answer.has_value(), row.answer.has_value()) << "lumavers" << line;
        if (answer && row.answer) {
            EXPECT_EQ(answer->text, row.answer->text) << "lumavers" << line;
            EXPECT_EQ(answer->error, row.answer->error) << "lumavers" << line;
            EXPECT_EQ(answer->exitCode, row.answer->exitCode) << "lumavers" << line;
        }
    }
}

TEST(CommandLine, UsageFitsTheScreenAndNamesBothOptions) {
    const std::string usage = commandLineAnswer({"--help"}, kVersion)->text;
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
