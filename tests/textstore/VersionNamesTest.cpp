/*
 * Checks the name shown for each version. readVersionName takes the first line of "s-version.txt"
 * or "d-version.txt" in the working folder, brings it to CP437, cleans and shortens it, and falls
 * back on a built-in name when nothing usable is there. shownVersionName does the shortening and
 * is also tested alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"
#include "textstore/Version.h"
#include "textstore/VersionNames.h"

namespace lumavers {
namespace {

using test::TempFolder;

TEST(VersionNamesTest, TheVersionFileNamesTheVersion) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        std::string first;    // the name of "s-", CP437
    };
    // Tab and escape each become a space and the ends are trimmed, which leaves two spaces before
    // "1910". A byte-order mark is dropped without making the rest UTF-8: the lone 0x82 behind it
    // is still read as CP437.
    const Case cases[] = {
        {"no file", nullptr, "Quervalin Mirotte"},
        {"CR LF", "King James Version\r\nplus\r\n", "King James Version"},
        {"LF", "Reina Valera 1909\n", "Reina Valera 1909"},
        {"no line end", "World English Bible", "World English Bible"},
        {"UTF-8", "Bible de Jérusalem\n", "Bible de J\x82rusalem"},
        {"CP437", "Bible de J\x82rusalem\r\n", "Bible de J\x82rusalem"},
        {"a byte-order mark before CP437", "\xEF\xBB\xBF" "Bible de J\x82rusalem\r\n", "Bible de J\x82rusalem"},
        {"spaces and controls", "  Louis\tSegond\x1b 1910  \r\n", "Louis Segond  1910"},
        {"an empty file", "", "Quervalin Mirotte"},
        {"an empty first line", "\r\nKing James Version\r\n", "Quervalin Mirotte"},
        {"a long name", "King James Version (1769) with Strongs Numbers and Morphology\n", "King James Version..."},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no version file is left from the one before.
        TempFolder folder;
        if (c.content) TempFolder::write("s-version.txt", c.content);
        EXPECT_EQ(readVersionName(VersionId::First), c.first) << c.name;
        EXPECT_EQ(readVersionName(VersionId::Second), "Halverance") << c.name << ": the other version keeps its name";
    }
}

TEST(VersionNamesTest, AFileThatCannotBeReadLeavesTheBuiltInName) {
    TempFolder folder;
    std::filesystem::create_directory("s-version.txt");
    ::mkfifo("d-version.txt", 0600);
    EXPECT_EQ(readVersionName(VersionId::First), "Quervalin Mirotte") << "a folder";
    EXPECT_EQ(readVersionName(VersionId::Second), "Halverance") << "a pipe, not waited on";
}

TEST(VersionNamesTest, ALongNameIsCutAfterAWholeWord) {
    // 23 characters pass whole; a longer name keeps at most 20 and gets "...". A comma before the
    // cut goes too, and a single long word is cut inside: "Abcdefghijklmnopqrst" is 20 letters.
    const std::pair<std::string, std::string> cases[] = {
        {"Exactly twenty-three ch", "Exactly twenty-three ch"},
        {"Exactly twenty-three chr", "Exactly twenty-three..."},
        {"Nouvelle Edition de Genève 1979", "Nouvelle Edition de..."},
        {"Traduction, oecuménique de la Bible", "Traduction..."},
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst..."},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(shownVersionName(name), shown) << name;
        EXPECT_LE(shownVersionName(name).size(), kVersionNameWidth) << name;
    }
}

}  // namespace
}  // namespace lumavers
