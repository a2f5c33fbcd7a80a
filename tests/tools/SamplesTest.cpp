// lumavers-samples: the terminal tests and the benchmarks run on the library
// it writes, so its files must read like a real library.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/samples/SampleLibrary.h"
#include "support/TempFolder.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::samples {
namespace {

using test::TempFolder;

// Generates the sample Bible library, in memory and through the command, and checks that it reads
// like a real one. readBook turns a file's bytes into verse lines and reports faults of form as
// test failures; the library tests then compare those lines with the versification, count words
// and lengths, set the two versions side by side and check larger scales. The unscaled files are
// generated once and shared by the tests. The command tests work in temporary folders and compare
// the written bytes with that shared copy.
constexpr std::size_t kFirstNewBook = 39;  // "mt"

// The 66 book files of each version, generated once for these tests.
const std::vector<std::string>& library(Version version) {
    // A local static is filled once, on the first call, so later tests pay nothing for generating
    // the books and the returned reference stays valid between them.
    static const std::array<std::vector<std::string>, 2> books = [] {
        std::array<std::vector<std::string>, 2> all;
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
            all[0].push_back(bookFile(Version::S, b, 1));
            all[1].push_back(bookFile(Version::D, b, 1));
        }
        return all;
    }();
    return books[version == Version::S ? 0 : 1];
}

struct VerseLine {
    int chapter = 0;
    int verse = 0;
    std::string line;  // as the program reads it, without CR LF
    std::string text;  // after "chapter.verse" and the four spaces
};

// Plain comparisons also work on a CP437 byte above 0x7F, which is negative where char is signed;
// std::isdigit is undefined for such a value.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "12" from line at pos; -1 when there is no number there.
int readNumber(std::string_view line, std::size_t& pos) {
    const std::size_t start = pos;
    int n = 0;
    while (pos < line.size() && isDigit(line[pos])) n = n * 10 + (line[pos++] - '0');
    // A leading zero is refused like a missing number, so neither "0" nor "01" passes. pos has
    // moved past the digits all the same: on "12.3" from 0 it stops at 2, on the point.
    return pos == start || line[start] == '0' ? -1 : n;
}

// A byte of the text is printable ASCII or a French letter of CP437; any other
// byte above 0x7F (such as the lead byte of a UTF-8 "é") is a fault.
bool isTextByte(char c) {
    // find looks for a single byte, so the list must hold one CP437 byte per letter. Left in
    // UTF-8, it would contain the lead byte of "é" and let UTF-8 text through.
    constexpr std::string_view kFrenchLetters = "àâäçéèêëîïôöùûüÉÇ"_cp437;
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x20 && b < 0x7F) || kFrenchLetters.find(c) != std::string_view::npos;
}

// Splits a book file into its verse lines; each fault of form is a test
// failure naming the file and the line, and ends the reading.
std::vector<VerseLine> readBook(std::string_view bytes, const std::string& name) {
    std::vector<VerseLine> verses;
    std::size_t number = 0;
    // Each turn takes one line off the front. The good way out is the return at "eof"; a file
    // whose lines run out first, or an empty one, falls through to the failure at the end.
    while (!bytes.empty()) {
        ++number;
        // The pair is searched for, so a lone LF does not end a line: it stays inside, where the
        // byte check below refuses it.
        const std::size_t end = bytes.find("\r\n");
        if (end == std::string_view::npos) {
            ADD_FAILURE() << name << " line " << number << ": no CR LF at the end of the file";
            return verses;
        }
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 2);
        if (line == "eof") {
            if (!bytes.empty()) ADD_FAILURE() << name << ": lines after eof";
            return verses;
        }
        VerseLine v;
        std::size_t pos = 0;
        v.chapter = readNumber(line, pos);
        const bool point = pos < line.size() && line[pos] == '.';
        if (point) ++pos;
        v.verse = readNumber(line, pos);
        // The order of the conditions keeps the indexes in range: pos is at most the line's size,
        // which substr accepts, and the length is checked before line[pos + 4] is read. In "1.3
        // Dieu" pos is 3, the blanks are 3 to 6 and the text starts at 7; a fifth blank is
        // refused, so the gap is exactly four.
        if (v.chapter < 0 || !point || v.verse < 0 || line.substr(pos, 4) != "    " ||
            line.size() <= pos + 4 || line[pos + 4] == ' ' || line.back() == ' ') {
            ADD_FAILURE() << name << " line " << number << " is not \"c.v    text\": " << line;
            return verses;
        }
        for (const char c : line) {
            if (!isTextByte(c)) {
                ADD_FAILURE() << name << " line " << number << " holds byte 0x" << std::hex
                              << int(static_cast<unsigned char>(c)) << ": " << cp437ToUtf8(line);
                return verses;
            }
        }
        // Both strings are copies: the result may outlive the bytes, as when the scale test passes
        // the temporary string returned by bookFile.
        v.line = line;
        v.text = line.substr(pos + 4);
        verses.push_back(std::move(v));
    }
    ADD_FAILURE() << name << ": no eof line";
    return verses;
}

TEST(SampleLibrary, VersificationCoversTheCatalogueFromFirstToLastLine) {
    const auto& plan = versification();
    ASSERT_EQ(plan.size(), BookCatalogue::kBooks);
    for (std::size_t b = 0; b < plan.size(); ++b) EXPECT_EQ(plan[b].abbreviation, BookCatalogue::kItems[b]);

    // The first and last rows of the table, and a few books between.
    struct Row {
        std::size_t book;
        std::size_t chapters;
        std::size_t chapter;
        int verses;
    };
    const Row rows[] = {
        {0, 50, 1, 31},     // ge: the first row, just after the header
        {18, 150, 119, 176},  // ps
        {63, 1, 1, 14},     // 3jn
        {64, 1, 1, 25},     // jud
        {65, 22, 22, 21},   // ap: the last row
    };
    for (const Row& row : rows) {
        const BookPlan& book = plan[row.book];
        ASSERT_EQ(book.verseCounts.size(), row.chapters) << book.abbreviation;
        EXPECT_EQ(book.verseCounts[row.chapter - 1], row.verses) << book.abbreviation << " " << row.chapter;
    }
}

TEST(SampleLibrary, EveryBookHoldsItsChaptersAndVersesInTheBookFileFormat) {
    for (const Version version : kVersions) {
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
            const std::string name = bookFileName(version, b);
            const std::vector<VerseLine> verses = readBook(library(version)[b], name);
            // Runs on across chapters, so the file is walked in step with the versification: a
            // missing, doubled or misplaced verse shows at the first line that differs.
            std::size_t next = 0;
            const auto& counts = versification()[b].verseCounts;
            for (std::size_t c = 1; c <= counts.size(); ++c) {
                for (int v = 1; v <= counts[c - 1]; ++v, ++next) {
                    ASSERT_LT(next, verses.size()) << name << " ends before " << c << "." << v;
                    ASSERT_EQ(verses[next].chapter, static_cast<int>(c)) << name << ": " << verses[next].line;
                    ASSERT_EQ(verses[next].verse, v) << name << ": " << verses[next].line;
                }
            }
            // The checks in the loop catch a file that is too short; this one catches a file that
            // is too long.
            EXPECT_EQ(next, verses.size()) << name << " has verses beyond the versification";
        }
    }
}

// Searches behave as on a real Bible: the benchmark word "amour" is in about
// a fifth of the verses, "Jésus" in the New Testament, "Éternel" in the Old.
TEST(SampleLibrary, CommonWordsAreSpreadLikeInABible) {
    enum Part { kAll, kOld, kNew };
    struct Row {
        std::string_view word;  // UTF-8, as a user would type it
        Part part;
        double least;
        double most;
    };
    const Row rows[] = {
        {"amour", kAll, 0.18, 0.22},  {"Dieu", kAll, 0.12, 0.40},    {"Jésus", kNew, 0.15, 0.50},
        {"Jésus", kOld, 0.0, 0.005},  {"Éternel", kOld, 0.10, 0.45}, {"Éternel", kNew, 0.0, 0.05},
        {"paix", kAll, 0.02, 0.15},   {"lumière", kAll, 0.02, 0.15}, {"foi", kNew, 0.03, 0.25},
        {"coeur", kAll, 0.03, 0.20},
    };
    for (const Version version : kVersions) {
        std::vector<std::vector<std::string>> lowerLines(BookCatalogue::kBooks);
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
            for (const VerseLine& v : readBook(library(version)[b], bookFileName(version, b))) {
                lowerLines[b].push_back(lowerCase(v.line));
            }
        }
        for (const Row& row : rows) {
            // Matched the program's way: A-Z ignore case, any other byte must be equal.
            const std::string word = lowerCase(utf8ToCp437(row.word));
            std::size_t verses = 0;
            std::size_t hits = 0;
            for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
                // Books 0 to 38 are the Old Testament, 39 and up the New. A skipped book adds to
                // neither count, so the share is that of the chosen part alone.
                if ((row.part == kOld && b >= kFirstNewBook) || (row.part == kNew && b < kFirstNewBook)) continue;
                for (const std::string& line : lowerLines[b]) {
                    ++verses;
                    // find matches inside words too, so "fois" counts for "foi", and a verse
                    // counts once however often the word occurs in it.
                    if (line.find(word) != std::string::npos) ++hits;
                }
            }
            // With no verses at all this is 0/0, a NaN, and both comparisons below fail rather
            // than pass.
            const double share = static_cast<double>(hits) / static_cast<double>(verses);
            EXPECT_GE(share, row.least) << prefixOf(version) << " " << row.word << " part " << row.part;
            EXPECT_LE(share, row.most) << prefixOf(version) << " " << row.word << " part " << row.part;
        }
    }
}

// The notebook wraps at 79 columns: many verses need a second line, some a
// third, and a few fit in one short line.
TEST(SampleLibrary, VerseLengthsExerciseTheNotebookWrap) {
    for (const Version version : kVersions) {
        std::size_t verses = 0, shortOnes = 0, usual = 0, overOneLine = 0, overTwoLines = 0;
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
            for (const VerseLine& v : readBook(library(version)[b], bookFileName(version, b))) {
                // One byte is one character in CP437, so the size is the width in columns. The
                // chapter and verse numbers are not part of it.
                const std::size_t n = v.text.size();
                ++verses;
                shortOnes += n < 40;
                // The classes overlap: a verse of 180 bytes adds one here, to overOneLine and to
                // overTwoLines, so the shares do not sum to 1.
                usual += n >= 60 && n <= 200;
                overOneLine += n > 79;
                // Two lines of 79 hold 158 columns, so a text of more than 160 needs a third.
                overTwoLines += n > 160;
            }
        }
        const auto share = [&](std::size_t count) { return static_cast<double>(count) / static_cast<double>(verses); };
        EXPECT_GE(share(shortOnes), 0.01) << prefixOf(version);
        EXPECT_GE(share(usual), 0.65) << prefixOf(version);
        EXPECT_GE(share(overOneLine), 0.40) << prefixOf(version);
        EXPECT_GE(share(overTwoLines), 0.05) << prefixOf(version);
    }
}

TEST(SampleLibrary, TheTwoVersionsWordTheSameVersesDifferently) {
    // The files hold CP437, so a needle with an accent must be converted first; "le Seigneur" is
    // plain ASCII, the same bytes in both encodings.
    const std::string eternal = utf8ToCp437("l'Éternel");
    std::size_t verses = 0;
    std::size_t different = 0;
    std::size_t lordForEternal = 0;
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        const auto s = readBook(library(Version::S)[b], bookFileName(Version::S, b));
        const auto d = readBook(library(Version::D)[b], bookFileName(Version::D, b));
        ASSERT_EQ(s.size(), d.size()) << BookCatalogue::kItems[b];
        for (std::size_t i = 0; i < s.size(); ++i) {
            ++verses;
            different += s[i].text != d[i].text;
            // Counts a verse only if S has the one wording and D the other at the same position.
            // The search respects case, so a capital "L'" is not counted.
            lordForEternal +=
                s[i].text.find(eternal) != std::string::npos && d[i].text.find("le Seigneur") != std::string::npos;
        }
    }
    EXPECT_GE(static_cast<double>(different) / static_cast<double>(verses), 0.6);
    EXPECT_GT(lordForEternal, 100u);
}

TEST(SampleLibrary, ScaleRepeatsEachBookWithItsChaptersNumberingOn) {
    struct Row {
        std::size_t book;
        int scale;
    };
    const Row rows[] = {{0, 2}, {64, 3}, {65, 2}};  // ge, jud (one chapter), ap
    for (const Version version : kVersions) {
        for (const Row& row : rows) {
            const std::string name = bookFileName(version, row.book) + " --scale " + std::to_string(row.scale);
            const auto once = readBook(library(version)[row.book], name);
            const auto scaled = readBook(bookFile(version, row.book, row.scale), name);
            const int chapters = static_cast<int>(versification()[row.book].verseCounts.size());
            ASSERT_EQ(scaled.size(), once.size() * static_cast<std::size_t>(row.scale)) << name;
            for (std::size_t i = 0; i < scaled.size(); ++i) {
                // If once were empty, the size check would make scaled empty too, and the division
                // by zero is not reached. For jud, 25 verses in one chapter, at scale 3: index 60
                // has round 2 and 60 % 25 = 10, so it must be verse 11 of chapter 1 + 2 * 1 = 3.
                const VerseLine& first = once[i % once.size()];
                const int round = static_cast<int>(i / once.size());
                ASSERT_EQ(scaled[i].chapter, first.chapter + round * chapters) << name << ": " << scaled[i].line;
                ASSERT_EQ(scaled[i].verse, first.verse) << name << ": " << scaled[i].line;
                ASSERT_EQ(scaled[i].text, first.text) << name << ": " << scaled[i].line;
            }
        }
    }
}

// A set is sorted, so comparing two folders does not depend on the order of directory_iterator,
// which is unspecified.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(SamplesCommand, WritesTheSameBytesOfBothVersionsOnEachRun) {
    TempFolder folder;
    std::ostringstream out, err;
    ASSERT_EQ(runCommand({"lib/first"}, out, err), 0) << err.str();
    // Spelling out scale 1 must give the same library as leaving the option out.
    ASSERT_EQ(runCommand({"--scale", "1", "lib/second"}, out, err), 0) << err.str();

    std::set<std::string> expected;
    for (const Version version : kVersions) {
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) expected.insert(bookFileName(version, b));
    }
    EXPECT_EQ(filesIn("lib/first"), expected);
    EXPECT_EQ(filesIn("lib/second"), expected);
    for (const Version version : kVersions) {
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
            const std::string name = bookFileName(version, b);
            const std::string first = TempFolder::read("lib/first/" + name);
            // On a failure EXPECT_EQ would print both strings, whole books here; this form keeps
            // the report to the file's name.
            EXPECT_TRUE(first == library(version)[b]) << name;
            EXPECT_TRUE(first == TempFolder::read("lib/second/" + name)) << name;
        }
    }
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST(SamplesCommand, RefusesWrongCommandLinesAndReportsWhatCouldNotBeWritten) {
    enum Setup { kNothing, kFileInTheWay, kFolderForABook };
    struct Row {
        std::vector<std::string> args;
        Setup setup;
        // 0 for help, 2 for a wrong command line, 1 when a folder or file could not be written.
        int code;
        std::string_view message;  // in stdout for code 0, else in stderr
    };
    const Row rows[] = {
        {{"--help"}, kNothing, 0, "Usage : lumavers-samples DOSSIER [--scale N]"},
        {{}, kNothing, 2, "indiquez un dossier"},
        {{"lib", "autre"}, kNothing, 2, "indiquez un dossier, et un seul"},
        {{"lib", "--scale", "0"}, kNothing, 2, "--scale attend un nombre entier"},
        {{"lib", "--scale", "dix"}, kNothing, 2, "--scale attend un nombre entier"},
        {{"lib", "--scale"}, kNothing, 2, "--scale attend un nombre entier"},
        {{"lib", "--vite"}, kNothing, 2, "option inconnue « --vite »"},
        {{"plat.txt/lib"}, kFileInTheWay, 1, "impossible de créer le dossier « plat.txt/lib »"},
        {{"lib"}, kFolderForABook, 1, "impossible d'écrire le fichier « lib/s-ge.txt »"},
    };
    for (const Row& row : rows) {
        // A new one for each row, so the files of one row cannot change the outcome of the next.
        TempFolder folder;
        // A plain file cannot have a folder below it, so creating plat.txt/lib must fail.
        if (row.setup == kFileInTheWay) TempFolder::write("plat.txt", "texte");
        // A folder that bears the name of a book file cannot be opened for writing as a file. This
        // setup also creates lib itself, so the last check below could not hold for this row and
        // is limited to code 2.
        if (row.setup == kFolderForABook) std::filesystem::create_directories("lib/s-ge.txt");
        std::ostringstream out, err;
        std::string line;
        for (const auto& arg : row.args) line += " " + arg;

        EXPECT_EQ(runCommand(row.args, out, err), row.code) << line;
        const std::string shown = row.code == 0 ? out.str() : err.str();
        EXPECT_NE(shown.find(row.message), std::string::npos) << line << " printed: " << shown;
        // A wrong command line writes nothing.
        if (row.code == 2) {
            EXPECT_FALSE(std::filesystem::exists("lib")) << line;
        }
    }
}

}  // namespace
}  // namespace lumavers::samples
