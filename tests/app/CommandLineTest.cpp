// The command line of lumavers: --help and --version answer without a terminal
// and end the program; the options of the one-shot mode and the usage errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "lumavers/Version.h"
#include "support/samples/SampleLibrary.h"
#include "support/TempFolder.h"

namespace lumavers {
namespace {

// Characters, not bytes: the text goes to an 80-column terminal in UTF-8.
std::size_t widthOf(std::string_view line) {
    // Counts the bytes that start a character. A UTF-8 continuation byte has 10 as its two high
    // bits, so masked with 0xC0 it gives 0x80 and adds nothing: "é" is the bytes 0xC3 0xA9 and
    // counts 1. A combining mark or a double-width sign also counts 1, which is exact only for
    // text without them.
    std::size_t width = 0;
    for (const char c : line) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// The arguments are read from left to right, and the first one that asks for an answer settles it,
// whatever follows. Text, error flag and exit code are compared one by one, so that a failure
// names the part that differs.
TEST(CommandLine, TheFirstOfHelpVersionAndAnUnknownOptionAnswers) {
    // The expected help is taken from the program itself, so the table below checks that -h gives
    // the same text as --help, not its wording. An absent answer becomes an empty text, which the
    // next assertion stops on.
    const std::string usage = readCommandLine({"--help"}, "9.8").answer.value_or(CommandLineAnswer{}).text;
    ASSERT_TRUE(usage.starts_with("Usage : lumavers [--sans-accents] [--couleur oui|non]\n")) << usage;
    // Help and version leave the error flag and the exit code at their defaults; an unknown option
    // sets both.
    const CommandLineAnswer help{usage};
    const CommandLineAnswer version{"lumavers 9.8\n"};
    // The option is quoted whole, as typed: --help=oui is named with its value, not cut at the
    // equals sign.
    const auto unknown = [](const std::string& option) {
        return CommandLineAnswer{"lumavers : option inconnue « " + option + " ».\nPour l'aide : lumavers --help\n", true,
                                 2};
    };

    // An empty answer means that the command line is accepted and the program goes on with the
    // request.
    struct Row {
        std::vector<std::string_view> args;
        std::optional<CommandLineAnswer> answer;
    };
    // The order rows come in pairs: --version before -x gives the version, -x before --help gives
    // the error. A plain argument such as "dossier" does not end the reading of options. Names
    // must match exactly: another case, a single dash, one letter more or one letter less is
    // unknown.
    const Row rows[] = {
        {{}, std::nullopt},
        {{"--"}, std::nullopt},
        {{"-h"}, help},
        {{"--version"}, version},
        {{"dossier", "--version"}, version},
        {{"--version", "--help"}, version},
        {{"--version", "-x"}, version},
        {{"-x", "--help", "--version"}, unknown("-x")},
        {{"--coleur"}, unknown("--coleur")},
        {{"--Help"}, unknown("--Help")},
        {{"--help=oui"}, unknown("--help=oui")},
        {{"-help"}, unknown("-help")},
        {{"--versions"}, unknown("--versions")},
        {{"jn", "-v"}, unknown("-v")},
    };
    for (const Row& row : rows) {
        // The command line is rebuilt only to name the failing row in the messages.
        std::string line;
        for (const auto arg : row.args) line += " " + std::string(arg);
        const auto answer = readCommandLine(row.args, "9.8").answer;
        // Presence is compared first, and the contents only when both sides have an answer, since
        // an empty optional must not be dereferenced.
        EXPECT_EQ(answer.has_value(), row.answer.has_value()) << "lumavers" << line;
        if (answer && row.answer) {
            EXPECT_EQ(answer->text, row.answer->text) << "lumavers" << line;
            EXPECT_EQ(answer->error, row.answer->error) << "lumavers" << line;
            EXPECT_EQ(answer->exitCode, row.answer->exitCode) << "lumavers" << line;
        }
    }
}

// Accepted lines are compared as whole requests, then refused lines by their message. Both tables
// pass through readCommandLine alone, so no book or terminal is needed.
TEST(CommandLine, TheOneShotOptionsAndTheirValues) {
    using Mode = CommandLineRequest::Mode;
    // The defaults are those of a run without options: whole Bible "bi", version "s", no count, no
    // colour choice. A row then spells out just what its options change.
    const auto request = [](Mode mode, std::string reference, std::string words, std::string scope = "bi",
                            std::string version = "s", bool countOnly = false,
                            WordMatch match = WordMatch::Default, std::optional<bool> colour = {},
                            std::string startReference = {}, std::string besideVersion = {},
                            bool referencesOnly = false) {
        // The order here is that of the fields of CommandLineRequest, not of the parameters: match
        // moves up to second place. Several neighbours are strings, so two of them swapped would
        // still compile. The flag after startReference is derived from match, so these rows cannot
        // express a default rule given explicitly; --avec-accents is checked apart.
        return CommandLineRequest{mode,   match,          reference, words, scope, version, countOnly,
                                  colour, startReference, match != WordMatch::Default, besideVersion,
                                  referencesOnly};
    };
    struct Row {
        std::vector<std::string_view> args;
        CommandLineRequest request;
    };
    // Separate arguments are joined by a blank: "jn" and "3.16" give "jn 3.16". After "--", -x is
    // text and joins the reference too. An option that takes a value takes the next argument even
    // when it starts with a dash, so --cherche -x searches "-x". The version letter is lowered,
    // and a later --bible replaces the earlier one entirely: "s,d" then "d" leaves no second
    // version.
    const Row rows[] = {
        {{}, request(Mode::Screens, "", "")},
        {{"--sans-accents"}, request(Mode::Screens, "", "", "bi", "s", false, WordMatch::AccentBlind)},
        {{"--verset", "jn 3.16"}, request(Mode::Verse, "jn 3.16", "")},
        {{"--verset", "jn", "3.16"}, request(Mode::Verse, "jn 3.16", "")},
        {{"--verset=jn", "3.16", "--bible", "d"}, request(Mode::Verse, "jn 3.16", "", "bi", "d")},
        {{"--bible=D", "--verset", "1 jean 1.1"}, request(Mode::Verse, "1 jean 1.1", "", "bi", "d")},
        {{"--verset", "jn 3.16", "--", "-x"}, request(Mode::Verse, "jn 3.16 -x", "")},
        {{"--cherche", "amour,paix"}, request(Mode::Search, "", "amour,paix")},
        {{"--cherche", "-x"}, request(Mode::Search, "", "-x")},
        {{"--compte", "--dans", "nt", "--cherche", "amour", "--sans-accents"},
         request(Mode::Search, "", "amour", "nt", "s", true, WordMatch::AccentBlind)},
        {{"--cherche=", "--dans=jn"}, request(Mode::Search, "", "", "jn")},
        // The screens, opened on a reference; the colour question answered.
        {{"jn", "3.16"}, request(Mode::Screens, "", "", "bi", "s", false, WordMatch::Default, {}, "jn 3.16")},
        {{"--sans-accents", "jean 3.16"},
         request(Mode::Screens, "", "", "bi", "s", false, WordMatch::AccentBlind, {}, "jean 3.16")},
        {{"--bible", "D", "rm", "8"}, request(Mode::Screens, "", "", "bi", "d", false, WordMatch::Default, {}, "rm 8")},
        {{"--couleur", "non"}, request(Mode::Screens, "", "", "bi", "s", false, WordMatch::Default, false)},
        {{"--couleur=oui", "--", "-x"}, request(Mode::Screens, "", "", "bi", "s", false, WordMatch::Default, true, "-x")},
        // Two versions side by side, the first letter first; the references of a search.
        {{"--verset", "jn 3.16", "--bible", "s,d"},
         request(Mode::Verse, "jn 3.16", "", "bi", "s", false, WordMatch::Default, {}, {}, "d")},
        {{"--bible=D,s", "--verset", "jn", "3.16"},
         request(Mode::Verse, "jn 3.16", "", "bi", "d", false, WordMatch::Default, {}, {}, "s")},
        {{"--verset", "ps 23", "--bible", "s,d", "--bible", "d"}, request(Mode::Verse, "ps 23", "", "bi", "d")},
        {{"--cherche", "sel", "--dans", "mt", "--references"},
         request(Mode::Search, "", "sel", "mt", "s", false, WordMatch::Default, {}, {}, {}, true)},
        {{"--references", "--sans-accents", "--cherche", "sel", "--bible", "d"},
         request(Mode::Search, "", "sel", "bi", "d", false, WordMatch::AccentBlind, {}, {}, {}, true)},
    };
    // --avec-accents: the default rule, given for the run (before the settings kept).
    const CommandLine withAccents = readCommandLine({"--sans-accents", "--avec-accents", "--cherche", "a"}, "9.8");
    // The later of the two accent options wins. The rule is back at its default, yet still marked
    // as given, which is what lets it override a kept setting.
    EXPECT_EQ(withAccents.request.match, WordMatch::Default);
    EXPECT_TRUE(withAccents.request.matchGiven);
    for (const Row& row : rows) {
        std::string line;
        for (const auto arg : row.args) line += " " + std::string(arg);
        const CommandLine read = readCommandLine(row.args, "9.8");
        // The text after the stream operator is evaluated only on failure, that is when there is
        // an answer to read.
        EXPECT_FALSE(read.answer.has_value()) << "lumavers" << line << ": " << read.answer->text;
        // The whole request is compared, so an option that also changed an unrelated field would
        // fail its row.
        EXPECT_EQ(read.request, row.request) << "lumavers" << line;
    }

    // Usage errors, and which message comes first.
    struct Refused {
        std::vector<std::string_view> args;
        std::string message;  // the first line; "" for the help
    };
    // A value is taken before it can be read as an option: in "--dans --help" the help is the
    // scope, and the error is about --dans without --cherche. In "--dans nt -h" the help is an
    // option and comes before that same error. Likewise --bogus is the word searched and --x the
    // unknown option. The version pair is compared without case, so "D,d" is twice the same, but
    // the message quotes it as typed.
    const Refused refused[] = {
        {{"--verset"}, "lumavers : l'option « --verset » demande une valeur."},
        {{"--dans", "nt"}, "lumavers : --dans ne sert qu'avec --cherche."},
        {{"--bible", "s"}, "lumavers : --bible ne sert qu'avec --verset, --cherche ou une référence."},
        {{"--couleur", "bleu"}, "lumavers : --couleur attend oui ou non, pas « bleu »."},
        {{"--couleur", "oui", "--verset", "jn 1.1"},
         "lumavers : --couleur ne sert qu'avec les écrans, sans --verset ni --cherche."},
        {{"--cherche", "a", "--bible", "s-"}, "lumavers : --bible attend s ou d, pas « s- »."},
        {{"--cherche", "a", "--verset", "jn 1.1"}, "lumavers : --verset et --cherche ne vont pas ensemble."},
        {{"--cherche", "a", "b"}, "lumavers : argument en trop : « b ». Les mots de --cherche vont ensemble, "
                                  "entre guillemets s'il le faut (--cherche \"amour,paix\")."},
        {{"--cherche", "--bogus", "--x"}, "lumavers : option inconnue « --x »."},
        {{"dossier", "--help"}, ""},
        {{"--verset", "jn 1.1", "--cherch", "a"}, "lumavers : option inconnue « --cherch »."},
        {{"--cherche", "a", "--compte=oui"}, "lumavers : option inconnue « --compte=oui »."},
        {{"--dans", "--help"}, "lumavers : --dans ne sert qu'avec --cherche."},
        {{"--cherche", "a", "--dans"}, "lumavers : l'option « --dans » demande une valeur."},
        {{"--dans", "nt", "-h"}, ""},
        {{"--cherche", "a", "--dans"}, "lumavers : l'option « --dans » demande une valeur."},
        // Two versions go with --verset alone, and must be two.
        {{"--cherche", "a", "--bible", "s,d"}, "lumavers : --bible s,d ne sert qu'avec --verset."},
        {{"--bible", "d,s", "jn", "3.16"}, "lumavers : --bible d,s ne sert qu'avec --verset."},
        {{"--bible", "s,d"}, "lumavers : --bible s,d ne sert qu'avec --verset."},
        {{"--verset", "jn 3.16", "--bible", "s,s"}, "lumavers : --bible s,s : deux versions différentes, s,d ou d,s."},
        {{"--verset", "jn 3.16", "--bible", "D,d"}, "lumavers : --bible D,d : deux versions différentes, s,d ou d,s."},
        {{"--verset", "jn 3.16", "--bible", "s,d,s"}, "lumavers : --bible attend s ou d, pas « s,d,s »."},
        {{"--verset", "jn 3.16", "--bible", "s d"}, "lumavers : --bible attend s ou d, pas « s d »."},
        {{"--verset", "jn 3.16", "--bible", "s,"}, "lumavers : --bible attend s ou d, pas « s, »."},
        // The references of the verses --cherche prints, and nothing else.
        {{"--references"}, "lumavers : --references ne sert qu'avec --cherche."},
        {{"--verset", "jn 3.16", "--references"}, "lumavers : --references ne sert qu'avec --cherche."},
        {{"--references", "jn", "3.16"}, "lumavers : --references ne sert qu'avec --cherche."},
        {{"--cherche", "a", "--references", "--compte"}, "lumavers : --references et --compte ne vont pas ensemble."},
        {{"--cherche", "a", "--references=oui"}, "lumavers : option inconnue « --references=oui »."},
    };
    for (const Refused& r : refused) {
        std::string line;
        for (const auto arg : r.args) line += " " + std::string(arg);
        const CommandLine read = readCommandLine(r.args, "9.8");
        // The lines below dereference the answer, so a missing one must end the test here.
        ASSERT_TRUE(read.answer.has_value()) << "lumavers" << line;
        // For the help rows it is enough that the answer is no error; the usage text would not fit
        // the comparison below.
        if (r.message.empty()) {
            EXPECT_FALSE(read.answer->error) << "lumavers" << line;
            continue;
        }
        EXPECT_EQ(read.answer->text, r.message + "\nPour l'aide : lumavers --help\n") << "lumavers" << line;
        EXPECT_TRUE(read.answer->error) << "lumavers" << line;
        EXPECT_EQ(read.answer->exitCode, 2) << "lumavers" << line;
    }
}

TEST(CommandLine, UsageFitsTheScreenAndNamesEveryOption) {
    const std::string usage = readCommandLine({"--help"}, kVersion).answer->text;
    // Checked apart because getline reads a last line without its line end just as well.
    ASSERT_TRUE(usage.ends_with("\n"));
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // One column less than the 80 of the screen, as a line that fills the last column can make
        // some terminals wrap and show an empty line.
        EXPECT_LE(widthOf(line), 79u) << line;
    }
    // The list is kept by hand: an option added to the program is checked here only once its name
    // is added.
    for (const char* option : {"--help", "--version", "--sans-accents", "--avec-accents", "--verset", "--cherche",
                               "--dans", "--bible", "--compte", "--couleur", "--references"}) {
        // The option must begin a line of the list, after two blanks, so a mention inside a
        // sentence or in the usage line does not count. The blank or line end after it keeps a
        // longer name from passing for it.
        EXPECT_TRUE(usage.find("\n  " + std::string(option) + " ") != std::string::npos ||
                    usage.find("\n  " + std::string(option) + "\n") != std::string::npos)
            << option;
    }
}

// The folder name comes first in both calls, so the options must be noticed after it and before
// any work on it begins.
TEST(CommandLine, TheSampleGeneratorAnswersVersionAndHelpWithoutWritingAnything) {
    test::TempFolder folder;
    std::ostringstream out, err;
    EXPECT_EQ(samples::runCommand({"lib", "--version"}, out, err), 0);
    EXPECT_EQ(out.str(), "lumavers-samples " + std::string(kVersion) + "\n");
    EXPECT_TRUE(err.str().empty()) << err.str();
    // The path is relative, so this looks in the current folder, where the generator would have
    // resolved "lib" too.
    EXPECT_FALSE(std::filesystem::exists("lib"));

    // A fresh stream, so that the version printed by the first call cannot be taken for a part of
    // the help.
    std::ostringstream help;
    EXPECT_EQ(samples::runCommand({"lib", "-h"}, help, err), 0);
    EXPECT_NE(help.str().find("\n  --version "), std::string::npos) << help.str();
    // Looked for again because the check above ran before this second call.
    EXPECT_FALSE(std::filesystem::exists("lib"));
}

}  // namespace
}  // namespace lumavers
