// The Bibles built in, as the build wrote them into its library: every
// chapter of every book holds the verses its source has, numbered as there
// (bibles/*/verses.tsv, counted from the corrected source), so that a verse
// lost, doubled or misnumbered, or a correction that stopped applying, fails
// here; and a few verses read as their source says them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"

namespace lumavers {
namespace {

const std::string kLibrary = LUMAVERS_BUILT_LIBRARY;
const std::string kVendored = LUMAVERS_VENDORED_BIBLES;

// One Bible and where its parts are found: the prefix begins the names of its files in the built
// library, the folder leads to the table of its source, and the name is what its version file must
// say.
struct BuiltIn {
    const char* prefix;
    const char* folder;  // in bibles/
    const char* name;
};
const BuiltIn kBibles[] = {
    {"s-", "segond-1910", "Louis Segond 1910"},
    {"d-", "darby-jnd", "Bible J.N. Darby"},
};

// Chapter -> the verse numbers of its lines, in the order of the book file.
using Chapters = std::map<long, std::vector<long>>;

// Reads lines of the form chapter.verse, spaces, text, up to the eof line; what follows that line
// is ignored. In "3.16    Car Dieu" the point is at 1 and the space at 4, which gives chapter 3
// and verse 16. Numbers are kept as they come, neither sorted nor made unique, so a doubled or
// displaced verse stays visible to the comparison.
Chapters chaptersOf(const std::string& path) {
    const std::string text = test::TempFolder::read(path);
    Chapters chapters;
    std::istringstream lines(text);
    std::string line;
    bool ended = false;
    while (std::getline(lines, line)) {
        // The book files end their lines with CR LF and getline takes off only the LF; with the CR
        // left on, the eof line would not be recognised.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "eof") {
            ended = true;
            break;
        }
        const std::size_t point = line.find('.');
        const std::size_t space = line.find(' ');
        // The point must come before the first space. A line such as "Car Dieu." has its space
        // first: it counts as a failure and is then skipped, so that the rest of the book is still
        // read.
        EXPECT_TRUE(point != std::string::npos && space != std::string::npos && point < space)
            << path << ": " << line;
        if (point == std::string::npos || space == std::string::npos || point > space) continue;
        // atol stops at the first character that is not a digit, so the verse number needs no
        // cutting out of the line.
        chapters[std::atol(line.substr(0, point).c_str())].push_back(std::atol(line.c_str() + point + 1));
    }
    EXPECT_TRUE(ended) << path << " has no eof line";
    return chapters;
}

// What verses.tsv says: book -> chapter -> verse numbers.
std::map<std::string, Chapters> expectedVerses(const std::string& table) {
    // EXPECT and not ASSERT, because a fatal googletest assertion can only be used in a function
    // that returns void.
    std::ifstream in(table);
    EXPECT_TRUE(in) << table;
    std::map<std::string, Chapters> books;
    std::string row;
    std::getline(in, row);  // the header
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        std::string book, absentList;
        long chapter = 0, last = 0;
        // A row holds the book, the chapter, its last verse number and, if there are any, the
        // absent numbers separated by commas. Without that fourth field absentList stays empty and
        // no number is left out.
        fields >> book >> chapter >> last >> absentList;
        std::vector<long> absent;
        std::istringstream numbers(absentList);
        for (std::string n; std::getline(numbers, n, ',');) absent.push_back(std::atol(n.c_str()));
        std::vector<long>& verses = books[book][chapter];
        // Rebuilds the full list from the short form: a last verse of 6 with 3,4 absent gives 1,
        // 2, 5, 6.
        for (long v = 1; v <= last; ++v) {
            if (std::find(absent.begin(), absent.end(), v) == absent.end()) verses.push_back(v);
        }
    }
    return books;
}

// Compares both ways, so that neither a loss nor an addition passes: the numbers of books and of
// chapters must agree, and then each chapter's list of verses.
TEST(BuiltInBiblesTest, EveryChapterHoldsTheVersesOfItsSource) {
    for (const BuiltIn& bible : kBibles) {
        const auto expected = expectedVerses(kVendored + "/" + bible.folder + "/verses.tsv");
        // With the check that each catalogue book is in the table, equal sizes also mean that the
        // table names no book unknown to the catalogue.
        ASSERT_EQ(expected.size(), BookCatalogue::kBooks) << bible.folder;
        std::size_t total = 0;
        for (std::size_t i = 0; i < BookCatalogue::kBooks; ++i) {
            const std::string book(BookCatalogue::kItems[i]);
            const Chapters shown = chaptersOf(kLibrary + "/" + bookFileName(bible.prefix, BookCatalogue::kItems[i]));
            // Fatal, because at() below would throw for a book that the table lacks.
            ASSERT_TRUE(expected.contains(book)) << bible.folder << ": " << book;
            const Chapters& wanted = expected.at(book);
            // The loop below goes through the source's chapters only, so a surplus chapter in the
            // built book shows up in this count alone.
            EXPECT_EQ(shown.size(), wanted.size()) << bible.prefix << book << ": chapters";
            for (const auto& [chapter, verses] : wanted) {
                const auto lines = shown.find(chapter);
                // Whole lists are compared, order included: 1, 2, 2, 3 and 1, 3, 2 both differ
                // from 1, 2, 3.
                EXPECT_TRUE(lines != shown.end() && lines->second == verses)
                    << bible.prefix << book << " " << chapter << ": the verses are not the source's";
            }
            for (const auto& [chapter, verses] : shown) total += verses.size();
        }
        // A floor that does not depend on the table: if table and books had both lost much of
        // their text, the comparisons above would still agree.
        EXPECT_GT(total, 31000u) << bible.prefix;
        // The version file is in CP437 with a CR LF ending like the books, so the UTF-8 name is
        // converted before the comparison.
        EXPECT_EQ(test::TempFolder::read(kLibrary + "/" + bible.prefix + "version.txt"),
                  utf8ToCp437(bible.name) + "\r\n");
    }
}

// The numbers can all be right while the words are wrong; these samples check the text itself,
// accents and leading asterisks included.
TEST(BuiltInBiblesTest, VersesReadAsTheirSourceSaysThem) {
    struct Verse {
        const char* file;
        const char* reference;
        const char* text;  // UTF-8
    };
    const Verse verses[] = {
        {"s-ge.txt", "1.1", "Au commencement, Dieu créa les cieux et la terre."},
        {"s-ps.txt", "3.1", "Psaume de David. A l'occasion de sa fuite devant Absalom, son fils."},
        {"s-ps.txt", "3.2", "O Éternel, que mes ennemis sont nombreux! Quelle multitude se lève contre moi!"},
        {"s-ps.txt", "119.115", "Éloignez-vous de moi, méchants, Afin que j'observe les commandements de mon Dieu!"},
        {"s-jn.txt", "3.16",
         "Car Dieu a tant aimé le monde qu'il a donné son Fils unique, afin que quiconque croit en lui ne "
         "périsse point, mais qu'il ait la vie éternelle."},
        {"s-ap.txt", "22.21", "Que la grâce du Seigneur Jésus soit avec tous!"},
        {"d-ge.txt", "1.1", "Au commencement Dieu créa les cieux et la terre."},
        {"d-ps.txt", "3.1", "*Psaume de David, lorsqu'il s'enfuyait de devant Absalom, son fils."},
        {"d-ps.txt", "3.2", "Éternel ! combien sont multipliés mes ennemis, et sont nombreux ceux qui s'élèvent contre moi."},
        {"d-jn.txt", "3.16",
         "Car Dieu a tant aimé le monde, qu'il a donné son Fils unique, afin que quiconque croit en lui ne "
         "périsse pas, mais qu'il ait la vie éternelle."},
        {"d-mal.txt", "3.24",
         "Et il fera retourner le coeur des pères vers les fils, et le coeur des fils vers leurs pères, de peur "
         "que je ne vienne et ne frappe le pays de malédiction."},
        {"d-pr.txt", "31.10", "*Une femme vertueuse ! Qui la trouvera ? Car son prix est bien au-delà des rubis."},
        {"d-es.txt", "36.1",
         "***Et il arriva, la quatorzième année du roi Ézéchias, que Sankhérib, roi d'Assyrie, monta contre toutes "
         "les villes fortes de Juda et les prit."},
        {"d-ap.txt", "22.21", "Que la grâce du seigneur Jésus Christ soit avec tous les saints."},
    };
    for (const Verse& verse : verses) {
        // The whole file is turned into UTF-8 first, so that its lines can be compared with the
        // literals above.
        std::istringstream lines(cp437ToUtf8(test::TempFolder::read(kLibrary + "/" + verse.file)));
        // The space closes the reference: without it "3.1" would also match a line beginning with
        // 3.16.
        const std::string start = std::string(verse.reference) + " ";
        std::string line, found;
        while (std::getline(lines, line)) {
            if (line.starts_with(start)) {
                found = line;
                break;
            }
        }
        // Fatal, because back() must not be called on an empty string.
        ASSERT_FALSE(found.empty()) << verse.file << " " << verse.reference;
        if (found.back() == '\r') found.pop_back();
        // Skips the padding between reference and text: in "3.16    Car" the search starts at 5
        // and finds the text at 8.
        EXPECT_EQ(found.substr(found.find_first_not_of(' ', start.size())), verse.text)
            << verse.file << " " << verse.reference;
    }
}

}  // namespace
}  // namespace lumavers
