// The data files of a SWORD module checked before libsword reads them: the
// layouts of the four Bible drivers, each with an index that points past its
// data, and a FIFO among the files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "import/ModuleFiles.h"
#include "support/TempFolder.h"

namespace lumavers::import {
namespace {

// The bytes go out least significant first, in exactly width bytes, so le(90, 4) gives 5A 00 00
// 00. Bits above the width are dropped, and zero bytes stay in the string because they are
// appended one by one.
std::string le(std::uint64_t n, int width) {
    std::string out;
    for (int k = 0; k < width; ++k) out += static_cast<char>((n >> (8 * k)) & 0xFF);
    return out;
}

// Each file is a name and its whole contents, and damaged says whether the check must return a
// message or an empty string.
struct Case {
    const char* what;
    const char* driver;
    std::vector<std::pair<std::string, std::string>> files;
    bool damaged;
};

TEST(ModuleFilesTest, RefusesAnIndexThatPointsPastItsData) {
    // Every bound below is measured against these 100 bytes: 90 + 10 ends exactly at the end and
    // passes, 95 + 10 = 105 does not.
    const std::string data(100, 'x');
    const Case cases[] = {
        {"RawText, in bounds", "RawText", {{"ot", data}, {"ot.vss", le(0, 4) + le(0, 2) + le(90, 4) + le(10, 2)}}, false},
        {"RawText, past the end", "RawText", {{"ot", data}, {"ot.vss", le(95, 4) + le(10, 2)}}, true},
        {"RawText4, 4 GB", "RawText4", {{"nt", data}, {"nt.vss", le(0, 4) + le(0xFFFFFFF0, 4)}}, true},
        {"zText, in bounds", "zText",
         {{"ot.bzz", data}, {"ot.bzs", le(0, 4) + le(100, 4) + le(5, 4)}, {"ot.bzv", le(0, 4) + le(9000, 4) + le(7, 2)}},
         false},
        {"zText, a block past the end", "zText", {{"ot.bzz", data}, {"ot.bzs", le(50, 4) + le(0xFFFFFF00, 4) + le(5, 4)}},
         true},
        {"zText, a verse in no block", "zText",
         {{"nt.bzz", data}, {"nt.bzs", le(0, 4) + le(10, 4) + le(5, 4)}, {"nt.bzv", le(3, 4) + le(0, 4) + le(7, 2)}},
         true},
        {"zText4, a verse of 4 GB", "zText4",
         {{"ot.bzz", data}, {"ot.bzs", le(0, 4) + le(10, 4) + le(5, 4)}, {"ot.bzv", le(0, 4) + le(0, 4) + le(0xFFFFFFF0, 4)}},
         true},
        {"another driver is not looked into", "RawCom", {{"ot", data}, {"ot.vss", le(95, 4) + le(10, 2)}}, false},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the files of one layout out of the next. It must exist
        // before the writes, which use bare names.
        const test::TempFolder folder;
        for (const auto& [name, bytes] : c.files) test::TempFolder::write(name, bytes);
        const std::string problem = checkModuleFiles(folder.path().string(), c.driver);
        // This fails both ways: a damaged module let through, or a good one refused.
        EXPECT_EQ(!problem.empty(), c.damaged) << c.what << ": " << problem;
        if (c.damaged) {
            EXPECT_NE(problem.find("est abîmé"), std::string::npos) << problem;
        }
    }
}

TEST(ModuleFilesTest, RefusesAFileThatIsNotPlain) {
    const test::TempFolder folder;
    test::TempFolder::write("ot", "x");
    // Opening a FIFO to read blocks until a writer comes, so the check has to recognise it before
    // opening it, or this test hangs.
    ASSERT_EQ(::mkfifo("nt", 0600), 0);
    EXPECT_EQ(checkModuleFiles(folder.path().string(), "RawText"),
              "le fichier « " + (folder.path() / "nt").string() + " » du module n'est pas un fichier ordinaire : il n'est "
              "pas lu.");
    EXPECT_EQ(checkModuleFiles((folder.path() / "absent").string(), "RawText"), "") << "libsword then finds no verse";
}

}  // namespace
}  // namespace lumavers::import
