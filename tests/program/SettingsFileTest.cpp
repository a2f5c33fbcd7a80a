// The settings kept in the user's config folder: read, named when not
// understood, the accent rule written by the line s of the word prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/SettingsFile.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace lumavers::test {
namespace {

TEST(SettingsFileTest, ReadsWhatItUnderstandsAndNamesTheRest) {
    TempFolder folder;
    TempFolder::write("lumavers.conf", "# Réglages\n\nsans-accents = oui\n  couleur=non  \nthème = sombre\ncouleur = peut-être\n");
    const SettingsFile::Settings settings = SettingsFile("lumavers.conf").read();
    EXPECT_EQ(settings.accentBlind, true);
    EXPECT_EQ(settings.colour, false);
    EXPECT_EQ(settings.notUnderstood,
              (std::vector<std::string>{"ligne 5 : « thème = sombre »", "ligne 6 : « couleur = peut-être »"}));
    const SettingsFile::Settings none = SettingsFile("absent.conf").read();
    EXPECT_FALSE(none.accentBlind || none.colour || !none.notUnderstood.empty());
}

TEST(SettingsFileTest, TheAccentRuleIsWrittenAndTheOtherLinesKept) {
    TempFolder folder;
    const SettingsFile file("conf/lumavers.conf");
    ASSERT_TRUE(file.setAccentBlind(true));
    EXPECT_EQ(TempFolder::read("conf/lumavers.conf"), "# Réglages de Lumavers (man lumavers, FICHIERS)\nsans-accents = oui\n");
    TempFolder::write("conf/lumavers.conf", "# à moi\ncouleur = oui\nsans-accents = oui\nsans-accents = oui\n");
    ASSERT_TRUE(file.setAccentBlind(false));
    EXPECT_EQ(TempFolder::read("conf/lumavers.conf"), "# à moi\ncouleur = oui\nsans-accents = non\n");
    EXPECT_FALSE(SettingsFile("").setAccentBlind(true)) << "nowhere to keep it";
}

// The line s at the word prompt switches the rule and keeps it for the runs after.
TEST(SettingsFileTest, TheLineSKeepsTheRuleForTheNextRuns) {
    TempFolder folder;
    ProgramRun::writeBook("s-jn.txt", {"1.1    L'Éternel est bon."});
    const SettingsFile file("lumavers.conf");
    ProgramRun run(StartOptions{.colour = false, .reference = {}, .version = VersionId::First, .settings = &file, .studyText = {}});
    run.press("x");
    run.press("s");
    run.press("m");
    run.typeLine("jn");
    run.typeLine("s");
    EXPECT_EQ(file.read().accentBlind, true);
    run.typeLine("s");
    EXPECT_EQ(file.read().accentBlind, false);
}

}  // namespace
}  // namespace lumavers::test
