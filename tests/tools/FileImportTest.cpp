// lumavers-import on the files that publishers distribute, which need no SWORD
// library: the USFM reader's rules on small pieces, then whole fixtures
// imported by the program and compared byte for byte.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "import/Bible.h"
#include "import/FileSource.h"
#include "import/UsfmText.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"

namespace lumavers::test {
namespace {

namespace fs = std::filesystem;
using import::Bible;

// The build defines both macros as string literals, so these views stay valid for the whole run.
// One holds the path of the importer that the tests start as a separate process, the other the
// folder of sample sources.
constexpr std::string_view kImportProgram = LUMAVERS_IMPORT_PROGRAM;
constexpr std::string_view kFixtures = LUMAVERS_IMPORT_FIXTURES;

// The verses of one book read from USFM, as "c.v text" lines.
std::vector<std::string> usfmVerses(std::string_view usfm, std::size_t book = 0) {
    // The book is an index counted from 0 in the order of the 66 books, and it isn't checked here:
    // 18 reads Psalms, 34 Habakkuk. A fresh Bible for each call keeps one piece's verses and
    // counts out of the next.
    Bible bible;
    // readUsfm also reports the books it met. This helper has no use for them;
    // NamesTheBooksItMeets checks that list.
    std::vector<import::UsfmBook> books;
    import::readUsfm(usfm, bible, books);
    std::vector<std::string> lines;
    // The verses are taken in the order the reader stored them, with no sorting, so a case that
    // compares these lines checks the order as well as the text.
    for (const auto& v : bible.books[book]) {
        lines.push_back(std::to_string(v.chapter) + "." + std::to_string(v.verse) + " " + v.text);
    }
    return lines;
}

// One piece of USFM and what it must give. The body is appended to a header that already opens
// chapter 1 and a paragraph, so the expected lines all start with "1." and a body can begin
// directly at a verse marker.
struct UsfmCase {
    std::string_view what;
    std::string_view body;  // after "\id GEN\n\c 1\n\p\n"
    std::vector<std::string> verses;
};

// Sources write book names in any case; a name that only starts like one, or
// a book beyond the 66, is none of them.
TEST(BookNameTest, FindsTheBookOfAnOsisNameOrUsfmCodeInAnyCase) {
    // An index of 0 is a real answer, Genesis, so "no such book" has to be a separate value,
    // nullopt. Testing the result for zero would confuse the two. Revelation, the last of the 66,
    // is 65.
    EXPECT_EQ(import::bookOfOsisName("Gen"), 0U);
    EXPECT_EQ(import::bookOfOsisName("gEN"), 0U);
    EXPECT_EQ(import::bookOfOsisName("REV"), 65U);
    EXPECT_EQ(import::bookOfOsisName("1thess"), 51U);
    EXPECT_EQ(import::bookOfOsisName("Ge"), std::nullopt);
    // Ezekiel as French OSIS files name it; Ezra keeps its own name.
    EXPECT_EQ(import::bookOfOsisName("Ez"), import::bookOfOsisName("Ezek"));
    // This guards the French alias: "Ez" must match as a whole name. If it matched as a prefix,
    // "Ezra" would come back as Ezekiel instead of 14.
    EXPECT_EQ(import::bookOfOsisName("Ezra"), 14U);
    EXPECT_EQ(import::bookOfOsisName("Genesis"), std::nullopt);
    EXPECT_EQ(import::bookOfOsisName("Tob"), std::nullopt);
    EXPECT_EQ(import::bookOfOsisName(""), std::nullopt);
    EXPECT_EQ(import::bookOfUsfmCode("GEN"), 0U);
    EXPECT_EQ(import::bookOfUsfmCode("psa"), 18U);
    EXPECT_EQ(import::bookOfUsfmCode("Rev"), 65U);
    EXPECT_EQ(import::bookOfUsfmCode("TOB"), std::nullopt);
    // Codes are matched whole too: the first two letters of GEN name no book.
    EXPECT_EQ(import::bookOfUsfmCode("GE"), std::nullopt);
}

// The pieces go straight to the reader through usfmVerses, without the program or any file, so a
// failure here points to the USFM rules and not to the encoding or the writing of books.
TEST(UsfmTextTest, ReadsTheVerseTextAsAReaderSeesIt) {
    // Several cases turn on where a blank is put. Two touching word elements give "Fils des", yet
    // the full stop after a closed one stays attached: "créa.". A dropped note works the same way:
    // "terre", note, "." gives "terre.", while "Puis", note, "la" gives "Puis la". For a range,
    // 1-3 gives one line under 1.1 and the next line is 1.4; no lines are made up for 2 and 3.
    const UsfmCase cases[] = {
        {"plain verses", "\\v 1 Au commencement.\n\\v 2 La terre.", {"1.1 Au commencement.", "1.2 La terre."}},
        {"a word's Strong's number and morphology are dropped",
         "\\v 1 \\w Dieu|strong=\"H0430\" x-morph=\"He,Ncmpa\"\\w* \\w créa|H1254\\w*.", {"1.1 Dieu créa."}},
        {"two word elements that touch are two words", "\\v 1 \\w Fils\\w*\\w des\\w* hommes", {"1.1 Fils des hommes"}},
        {"character styles keep their words",
         "\\v 1 \\add Et\\add* \\nd Dieu\\nd* \\wj dit \\+w ceci|strong=\"G1\"\\+w* \\+nd Seigneur\\+nd*\\wj* \\it a\\it* "
         "\\bd b\\bd* \\sc c\\sc* \\k d\\k* \\qt e\\qt* \\tl f\\tl* \\bk g\\bk*",
         {"1.1 Et Dieu dit ceci Seigneur a b c d e f g"}},
        {"footnotes and cross references are dropped, punctuation stays on its word",
         "\\v 1 la terre\\f + \\fr 1.1 \\fq terre \\ft ou pays\\f*. Puis\\x - \\xo 1.1 \\xt Jn 1.1\\x*la mer",
         {"1.1 la terre. Puis la mer"}},
        {"headings between verses are dropped",
         "\\v 1 un\n\\s1 Titre\n\\r (Jn 1)\n\\ms Grand titre\n\\mr (1-4)\n\\sp Lui\n\\p\n\\v 2 deux",
         {"1.1 un", "1.2 deux"}},
        {"a heading inside a verse is dropped, the verse goes on",
         "\\v 1 un\n\\s Titre\n\\q1 suite", {"1.1 un suite"}},
        {"paragraph and poetry markers are white space",
         "\\v 1 un\n\\q1 deux\n\\q2 trois\n\\pi quatre\n\\m cinq\n\\li1 six\\nb sept\n\\b\n\\q3 huit",
         {"1.1 un deux trois quatre cinq six sept huit"}},
        {"a verse range is written once, under its first number", "\\v 1-3 un deux trois\n\\v 4 quatre",
         {"1.1 un deux trois", "1.4 quatre"}},
        {"alternate and published numbers are dropped", "\\v 1 \\va 2\\va*\\vp 1a\\vp*Texte \\ca 3\\ca*fin",
         {"1.1 Texte fin"}},
        {"a figure is dropped", "\\v 1 Texte\\fig Légende|src=\"a.jpg\"\\fig* fin", {"1.1 Texte fin"}},
        {"a sidebar and a liturgical note are not the text",
         "\\v 1 un\n\\esb \\cat note\\cat*\n\\ms Encadré\n\\p Étude\n\\esbe\n\\lit Prière\n\\p deux", {"1.1 un deux"}},
        {"remarks and an unclosed note end at the next paragraph",
         "\\v 1 un\\f + \\ft note sans fin\n\\p deux\n\\rem une remarque\n\\p trois", {"1.1 un deux trois"}},
        {"milestones and their attributes are dropped",
         "\\v 1 \\qt-s |sid=\"q1\" who=\"Dieu\"\\*Que la \\zaln-s |x-strong=\"H216\"\\*lumière\\zaln-e\\* soit\\qt-e\\*",
         {"1.1 Que la lumière soit"}},
        {"a tilde is a blank, a double slash a break", "\\v 1 les~ténèbres//nuit", {"1.1 les ténèbres nuit"}},
        {"a tilde ends the verse number and keeps the word", "\\v 3~Dieu dit", {"1.3 Dieu dit"}},
        {"a reference in the text keeps its words, one in a note does not",
         "\\v 1 voir \\xt Ps 1.1\\xt*.\\f + \\fr 1.1 \\xt Jn 1\\xt*\\f* fin", {"1.1 voir Ps 1.1. fin"}},
        {"a verse split in parts is one verse", "\\v 1a un\n\\v 1b deux", {"1.1 un deux"}},
        {"an empty verse is not written", "\\v 1\n\\v 2 deux", {"1.2 deux"}},
        {"no backslash of an unknown marker leaks", "\\v 1 un \\zfoo deux\\zfoo* \\ trois\\", {"1.1 un deux trois"}},
    };
    for (const UsfmCase& c : cases) {
        // The body is a string_view, so it is turned into a string before being joined to the
        // header. The case's description is printed on failure, since the cases share one line of
        // code.
        EXPECT_EQ(usfmVerses("\\id GEN\n\\c 1\n\\p\n" + std::string(c.body)), c.verses) << c.what;
    }
}

// The rule behind these cases is that no text may be lost because of its number. Text whose number
// can't be used is joined to a neighbouring verse, and the number is reported under the name the
// source gave it.
TEST(UsfmTextTest, KeepsTheTextOfAVerseNumberedSoThatItCannotBeWritten) {
    struct Case {
        std::string_view what;
        std::string_view usfm;  // after "\\id GEN\n"
        std::vector<std::string> verses;
        // Labels the reader must report: the short book name, then chapter and verse as the source
        // wrote them, so "ge x.1" for verse 1 of a chapter numbered x. An empty list means the
        // numbering raised no complaint.
        std::vector<std::string> named;
    };
    // The usual neighbour is the verse before, so "x lettre" after verse 1 gives "1.1 un lettre".
    // With no verse before it, the text waits for the next one: verse 0 and then 1 give "1.1 zéro
    // un". A plain repeat is another matter: 3 and 3 stay two verses, while 1 and 1b are parts of
    // one. The twenty-digit number must not wrap round to a small, valid one, and its label is
    // shortened with an ellipsis.
    const Case cases[] = {
        {"verse 0 joins the next verse when it is first", "\\c 1\n\\v 0 zéro\n\\v 1 un", {"1.1 zéro un"}, {"ge 1.0"}},
        {"no number joins the verse before", "\\c 1\n\\v 1 un\n\\v x lettre\n\\v 2 deux", {"1.1 un lettre", "1.2 deux"},
         {"ge 1.x"}},
        {"a huge number is not cut to another verse", "\\c 3\n\\v 1 un\n\\v 99999999999999999999 grand",
         {"3.1 un grand"}, {"ge 3.999999999999…"}},
        {"verses before any chapter join the first verse", "\\v 1 avant\n\\c 1\n\\v 1 un", {"1.1 avant un"}, {"ge ?.1"}},
        {"a chapter with no number: its verses join the one before", "\\c 1\n\\v 1 un\n\\c x\n\\v 1 b\n\\v 2 c",
         {"1.1 un b c"}, {"ge x.1", "ge x.2"}},
        {"an empty verse with no number loses nothing", "\\c 1\n\\v 1 un\n\\v\n\\v 2 deux", {"1.1 un", "1.2 deux"},
         {"ge 1.(rien)"}},
        {"a number the book already has: both written, in the source's order",
         "\\c 1\n\\v 3 trois\n\\v 3 encore", {"1.3 trois", "1.3 encore"}, {}},
        {"a verse in parts is one verse", "\\c 1\n\\v 1 un\n\\v 1b suite", {"1.1 un suite"}, {}},
    };
    for (const Case& c : cases) {
        // The list and the count of misnumbered verses build up inside the Bible, so each case
        // needs its own, or a later case would see the labels of an earlier one.
        Bible bible;
        std::vector<import::UsfmBook> books;
        import::readUsfm("\\id GEN\n" + std::string(c.usfm), bible, books);
        std::vector<std::string> lines;
        for (const auto& v : bible.books[0]) {
            lines.push_back(std::to_string(v.chapter) + "." + std::to_string(v.verse) + " " + v.text);
        }
        EXPECT_EQ(lines, c.verses) << c.what;
        EXPECT_EQ(bible.misnumberedFirst, c.named) << c.what;
        // The total is kept apart from the list of labels. Comparing it with the list's length
        // works here because a case names two at most, all of them expected in the list.
        EXPECT_EQ(bible.misnumbered, c.named.size()) << c.what;
    }
}

// A psalm's title comes before its first verse marker and has no number of its own, so the reader
// must hold it until verse 1 opens. Chapter 4 has no title here, and its plain "4.1 Un" shows that
// the title of chapter 3 isn't used again.
TEST(UsfmTextTest, APsalmTitleStartsTheFirstVerse) {
    EXPECT_EQ(usfmVerses("\\id PSA\n\\c 3\n\\d Psaume de David.\n\\q1\n\\v 1 Éternel!\n\\v 2 Deux\n\\c 4\n\\v 1 Un",
                         18),
              (std::vector<std::string>{"3.1 Psaume de David. Éternel!", "3.2 Deux", "4.1 Un"}));
    // A title after the chapter's first verse (Habakkuk's last line) stays in
    // the verse it follows.
    EXPECT_EQ(usfmVerses("\\id HAB\n\\c 3\n\\v 19 Sur les hauteurs.\n\\d Au chef des chantres.", 34),
              (std::vector<std::string>{"3.19 Sur les hauteurs. Au chef des chantres."}));
}

// Three identifiers, three outcomes: a book of the 66, a book beyond them that has a verse, and
// front matter that has none. All three are listed as met, but just the second is counted as
// extra.
TEST(UsfmTextTest, NamesTheBooksItMeets) {
    Bible bible;
    std::vector<import::UsfmBook> books;
    import::readUsfm("\\id GEN La Genèse\n\\c 1\n\\v 1 a\n\\id TOB\n\\c 1\n\\v 1 b\n\\id FRT\n\\p avant-propos",
                     bible, books);
    // A fatal check, because the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(books.size(), 3u);
    EXPECT_EQ(books[0].code, "GEN");
    EXPECT_EQ(books[0].idText, "La Genèse");
    EXPECT_EQ(bible.extra, std::vector<std::string>{"TOB"}) << "FRT holds no verse: it is not counted";
    // Still one verse: the 1.1 of TOB must not fall into Genesis, the book read just before it.
    EXPECT_EQ(bible.books[0].size(), 1u);
}

// Everything a reading gives, as lines: the books met, the verses, the counts.
std::vector<std::string> everythingRead(const Bible& bible, const std::vector<import::UsfmBook>& books) {
    // Flattening a reading into lines lets two of them be compared with one EXPECT_EQ, whose
    // message then shows the lines that differ. The leading words keep the kinds apart, so an
    // extra book can't pass for a book met.
    std::vector<std::string> lines;
    for (const auto& b : books) lines.push_back("book " + b.code + " " + b.idText);
    // The lines carry the book's index, so a verse with the right number and text filed under the
    // wrong book still makes a difference.
    for (std::size_t book = 0; book < bible.books.size(); ++book) {
        for (const auto& v : bible.books[book]) {
            lines.push_back(std::to_string(book) + " " + std::to_string(v.chapter) + "." + std::to_string(v.verse) +
                            " " + v.text);
        }
    }
    for (const auto& e : bible.extra) lines.push_back("extra " + e);
    for (const auto& m : bible.misnumberedFirst) lines.push_back("misnumbered " + m);
    // This line is written whatever was read, so the counters are compared even when no verse came
    // out.
    lines.push_back("empty " + std::to_string(bible.empty) + " linked " + std::to_string(bible.linked) +
                    " misnumbered " + std::to_string(bible.misnumbered));
    return lines;
}

// USFM handed over in blocks reads as it does whole, wherever the blocks end:
// inside a character of two to four bytes, a marker, its attributes, a verse
// number and the blanks before it, the byte order mark, a book code.
TEST(UsfmTextTest, ReadsTheSameInBlocksThatEndAnywhere) {
    // The text packs the awkward spots together: a four-byte character, a verse number separated
    // from its marker by line ends and blanks, attributes, a sidebar, a range, parts of a verse, a
    // number that can't be used, a tab after the identifier marker, and changes of book.
    const std::string usfm =
        "\xEF\xBB\xBF\\id GEN La Genèse\n\\c 1\n\\p\n\\v 1 Au commencement, Dieu créa 𝄞 les cieux\\f + \\fr 1.1 "
        "\\ft note\\f* et la terre.\n\\v\n\n  2 La terre était l’informe~vide//nuit \\w Dieu|strong=\"H0430\"\\w*"
        "\\w dit\\w*.\n\\q1 \\+nd Éternel\\+nd* \\qt-s |sid=\"q1\" who=\"Dieu\"\\*Que\\qt-e\\* qu`il\n"
        "\\v 3-4 trois\n\\v 0 zéro\n\\v 5a cinq\n\\v 5b suite\n\\esb \\p étude\n\\esbe\n\\v 6 six\n"
        "\\id\tPSA Psaumes\n\\c 3\n\\d Psaume de David.\n\\v 1 Éternel!\n\\id TOB\n\\c 1\n\\v 1 Tobie.";
    Bible whole;
    std::vector<import::UsfmBook> wholeBooks;
    import::readUsfm(usfm, whole, wholeBooks);
    // The reading in one piece is the reference. This test asks just that blocks give the same;
    // whether the reading itself is right is the business of the tests above.
    const std::vector<std::string> expected = everythingRead(whole, wholeBooks);
    // Without this check two empty readings would agree and the test would pass while proving
    // nothing. The five verses of Genesis are 1, 2, 3-4, 5a with 5b, and 6; verse 0 is joined to a
    // neighbour and the sidebar adds none.
    ASSERT_EQ(whole.books[0].size(), 5u) << "the piece reads as USFM";
    // Blocks of one byte put an end after each byte of the text, so every character of several
    // bytes is split at each possible place. The larger sizes move the ends along, and leave some
    // markers whole and others cut.
    for (std::size_t size = 1; size <= 9; ++size) {
        Bible bible;
        std::vector<import::UsfmBook> books;
        std::size_t at = 0;
        import::readUsfm(
            [&]() -> std::string_view {
                // The position can run past the end, where substr would throw, so it is capped at
                // the size; starting exactly there is allowed and gives an empty view, which marks
                // the end. With 20 bytes in blocks of 9, the calls start at 0, 9 and 18, the last
                // giving 2 bytes; then 27 is capped to 20 and the block is empty.
                const std::string_view block = std::string_view(usfm).substr(std::min(at, usfm.size()), size);
                at += size;
                // The view points into the whole text, which outlives the reading, so a block
                // stays valid after the next one is asked for.
                return block;
            },
            bible, books);
        EXPECT_EQ(everythingRead(bible, books), expected) << "blocks of " << size << " bytes";
    }
}

// The CP437 bytes of UTF-8 lines, each ended by CR LF, then "eof".
std::string bookBytes(const std::vector<std::string>& lines) {
    // An empty list gives just the "eof" line, which is what the file of a book without verses
    // holds.
    std::string out;
    for (const auto& line : lines) out += utf8ToCp437(line) + "\r\n";
    return out + "eof\r\n";
}

// The tests name their files by bare relative paths, for example "bible/s-ge.txt", both when they
// hand them to the program and when they read the result. This works only while the test process
// and the program resolve them in the same temporary folder.
class FileImportTest : public ::testing::Test {
protected:
    // The importer writes the forms table of the books beside them, with
    // this small dictionary.
    void SetUp() override { ::setenv("LUMAVERS_DICTIONARY", LUMAVERS_TEST_DICTIONARY, 1); }
    // The setting belongs to the whole test process and is inherited by the programs it starts, so
    // it is removed again after each test.
    void TearDown() override { ::unsetenv("LUMAVERS_DICTIONARY"); }
    // Runs the real program and returns its exit code and both output streams. The path ending in
    // "nosword" is one that no test here creates, and the last argument is the temporary folder
    // itself.
    ToolRun import(const std::vector<std::string>& args) const {
        return runProgram(std::string(kImportProgram), args, folder_.path().string() + "/nosword",
                          folder_.path().string());
    }
    static std::string fixture(std::string_view name) { return std::string(kFixtures) + "/" + std::string(name); }
    // Names alone, without looking into subfolders. A directory is listed in no particular order,
    // so the names are sorted to be comparable with a fixed list. A folder that doesn't exist
    // makes the iterator throw.
    static std::vector<std::string> filesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // GoogleTest builds a new fixture object for each test, so each one gets its own folder, made
    // before SetUp runs and released after TearDown. No test sees another's files.
    TempFolder folder_;
};

TEST_F(FileImportTest, ImportsAFolderOfUsfmBooksByteForByte) {
    const ToolRun run = import({fixture("usfm"), "s-", "bible"});
    // A fatal check: after a failed import the file comparisons below would add noise, while the
    // program's own message says what went wrong.
    ASSERT_EQ(run.code, 0) << run.err;
    // The jump from 1.3 to 1.5 goes with the single linked verse of the summary below: a verse
    // written together with the one before has no line of its own.
    EXPECT_EQ(TempFolder::read("bible/s-ge.txt"),
              bookBytes({"1.1    Au commencement, Dieu créa les cieux et la terre.",
                         "1.2    La terre était informe et vide: il y avait des ténèbres à la surface de l'abîme, et "
                         "l'esprit de Dieu se mouvait au-dessus des eaux.",
                         "1.3    Dieu dit: Que la lumière soit! Et la lumière fut.",
                         "1.5    Il appela la lumière jour, et les ténèbres nuit."}));
    EXPECT_EQ(TempFolder::read("bible/s-ps.txt"),
              bookBytes({"3.1    Psaume de David. A l'occasion de sa fuite devant Absalom, son fils. O Éternel, que "
                         "mes ennemis sont nombreux! Quel grand nombre se lèvent contre moi! Pause.",
                         "4.1    Quand je crie, réponds-moi,", "4.2    Fils des hommes, jusques à quand?"}));
    EXPECT_EQ(TempFolder::read("bible/s-ap.txt"), bookBytes({"22.21    Que la grâce du Seigneur Jésus soit avec tous!"}));
    // A book the source lacks still gets its file, holding just the end line, so the folder has
    // one file for each of the 66 books.
    EXPECT_EQ(TempFolder::read("bible/s-ex.txt"), "eof\r\n");
    EXPECT_EQ(TempFolder::read("bible/s-version.txt"), "Bible d'essai en USFM\r\n");
    // The full list is built from the catalogue: 66 books, the version file and the forms table.
    // Comparing whole lists also catches a stray file left behind by the import. It is sorted
    // because filesIn returns sorted names.
    std::vector<std::string> expected{"s-version.txt", "s-formes.txt"};
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) expected.push_back(bookFileName("s-", BookCatalogue::kItems[b]));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn("bible"), expected);
    // The table of the books' words and their stems, for the forms of a word.
    const std::string table = TempFolder::read("bible/s-formes.txt");
    // The table opens with its format name and number, then the first book's file name and a tab.
    // The message shows no more than 100 bytes, as the table may be long.
    EXPECT_TRUE(table.starts_with("lumavers-formes 1\ns-ge.txt\t")) << table.substr(0, 100);
    // The line ends on both sides make this match a whole line, not a part of a longer word.
    EXPECT_NE(table.find("\ncommencement\n"), std::string::npos) << "a word the dictionary does not know";
    // The whole summary is compared, so an unexpected extra line fails too. The counts fit the
    // files above: four verses in Genesis, three in Psalms and one in Revelation make 8, and 66
    // books less those three leave 63 empty. The title keeps its curved apostrophe here but has a
    // straight one in the version file, and that change isn't counted among the characters
    // replaced by "?".
    EXPECT_EQ(run.out,
              "lumavers-import : « Bible d’essai en USFM » (USFM) écrit dans « bible », préfixe s-.\n"
              "  versets écrits : 8\n"
              "  versets vides : 0\n"
              "  versets liés au précédent (écrits une fois) : 1\n"
              "  livres absents de la source (fichier vide) : 63 (ex, le, no, de, jos, jg, ru, 1s, 2s, 1r, 2r, 1ch, "
              "2ch, esd, ne, est, job, pr, ec, ca, es, je, la, ez, da, os, joe, am, ab, jon, mi, na, ha, so, ag, za, "
              "mal, mt, mc, lu, jn, ac, ro, 1co, 2co, ga, ep, ph, col, 1th, 2th, 1ti, 2ti, tit, phm, he, ja, 1pi, 2pi, "
              "1jn, 2jn, 3jn, jud)\n"
              "  livres hors des 66, ignorés : 1 (TOB)\n"
              "  caractères remplacés par « ? » : 0\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(FileImportTest, ImportsOsisAndZefaniaFilesByteForByte) {
    // One output file to check. An empty list of lines stands for a book that must be written with
    // its end line alone.
    struct Book {
        std::string file;
        std::vector<std::string> lines;
    };
    struct Case {
        std::string fixture;
        std::string version;
        // Each line is looked for on its own, so a case can name just the lines that matter to it;
        // the rest of the summary is not checked here.
        std::vector<std::string> summary;  // lines the summary holds
        std::vector<Book> books;
    };
    // The verse counts account for every line listed: 3, 2 and 2 make the 7 of the first source, 3
    // and 2 the 5 of the second, 2 and 3 the 5 of the third. A verse filed under a book that isn't
    // listed would therefore break either a count or a file.
    const Case cases[] = {
        {"milestones.osis.xml",
         "Bible d'essai & jalons",
         {"lumavers-import : « Bible d’essai & jalons » (OSIS) écrit dans « bible », préfixe s-.",
          "  versets écrits : 7", "  versets vides : 1", "  versets liés au précédent (écrits une fois) : 2",
          "  livres hors des 66, ignorés : 1 (Tob)"},
         {{"s-ge.txt",
           {"1.1    Au commencement, Dieu créa les cieux et la terre.",
            "1.2    La terre était informe et vide: il y avait des ténèbres à la surface de l'abîme.",
            "1.3    Dieu dit: Que la lumière soit! Et la lumière fut."}},
          {"s-ps.txt",
           {"3.1    Psaume de David. A l'occasion de sa fuite devant Absalom. O Éternel, que mes ennemis sont "
            "nombreux!",
            "3.2    Beaucoup disent: Plus de salut! Pause."}},
          {"s-ap.txt", {"22.20    Oui, je viens bientôt.", "22.21    Que la grâce du Seigneur Jésus soit avec tous!"}},
          {"s-ex.txt", {}}}},
        {"zefania.xml",
         "Bible d'essai (Zefania)",
         {"lumavers-import : « Bible d'essai (Zefania) » (Zefania) écrit dans « bible », préfixe s-.",
          "  versets écrits : 5", "  versets vides : 1", "  livres hors des 66, ignorés : 1 (Tobie)"},
         {{"s-ge.txt",
           {"1.1    Au commencement, Dieu créa les cieux et la terre.",
            "1.2    La terre était informe et vide: il y avait des ténèbres à la surface de l'abîme.",
            "1.3    Dieu dit: Que la lumière soit! Et la lumière fut."}},
          {"s-ps.txt", {"3.1    Psaume de David.", "3.2    O Éternel, que mes ennemis sont nombreux!"}},
          {"s-ap.txt", {}}}},
        {"nested.osis.xml",
         "Versets imbriqués",
         {"  versets écrits : 5"},
         {{"s-ge.txt", {"1.1    Au commencement Dieu créa.", "1.2    La terre."}},
          // The outer verse's end follows the inner verse: it is written with it.
          {"s-ex.txt", {"1.1    Exode", "1.2    imbriqué fin.", "1.3    trois quatre"}}}},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // The cases share one destination. Clearing it first keeps a file of the case before from
        // passing for a new one, and makes the count of files below mean something. The first time
        // round there is nothing to remove, which is not an error.
        fs::remove_all("bible", ec);
        const ToolRun run = import({fixture(c.fixture), "s-", "bible"});
        ASSERT_EQ(run.code, 0) << c.fixture << ": " << run.err;
        EXPECT_EQ(run.err, "");
        for (const std::string& line : c.summary) {
            // The line end is part of the search: without it, "versets vides : 1" would also be
            // found in a line that says 12.
            EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << c.fixture << ": " << line << "\n" << run.out;
        }
        for (const Book& b : c.books) {
            EXPECT_EQ(TempFolder::read("bible/" + b.file), bookBytes(b.lines)) << c.fixture << " " << b.file;
        }
        EXPECT_EQ(TempFolder::read("bible/s-version.txt"), utf8ToCp437(c.version) + "\r\n") << c.fixture;
        EXPECT_EQ(filesIn("bible").size(), BookCatalogue::kBooks + 2) << "the books, the version file, the forms table";
    }
}

// The four files fail at different stages: the root element, the structure, the declared encoding,
// and a well-formed Bible that holds no verse. In each case the exit code is 1 and nothing may be
// written.
TEST_F(FileImportTest, RefusesXmlThatIsNoBibleOrIsMalformed) {
    TempFolder::write("autre.xml", "<?xml version=\"1.0\"?>\n<html><body>Texte</body></html>\n");
    // The line break before the verse matters: the chapter is closed while the verse is still
    // open, and this happens on the second line, the one the message must name.
    TempFolder::write("casse.xml", "<XMLBIBLE><BIBLEBOOK bnumber=\"1\"><CHAPTER cnumber=\"1\">\n<VERS vnumber=\"1\">a</CHAPTER>");
    TempFolder::write("russe.xml", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<XMLBIBLE/>");
    TempFolder::write("vide.xml", "<XMLBIBLE><INFORMATION><title>Rien</title></INFORMATION></XMLBIBLE>");
    const std::pair<std::string, std::string> cases[] = {
        {"autre.xml", "lumavers-import : « autre.xml » : ce document XML n'est ni OSIS ni Zefania (élément racine « html »).\n"},
        {"casse.xml", "lumavers-import : « casse.xml » : XML mal formé à la ligne 2 (mismatched tag).\n"},
        {"russe.xml",
         "lumavers-import : « russe.xml » : le fichier déclare l'encodage « KOI8-R », que lumavers-import ne lit pas "
         "(il lit UTF-8, UTF-16, ISO-8859-1, ISO-8859-15, Windows-1252 et IBM437) : convertissez-le en UTF-8 "
         "(iconv).\n"},
        {"vide.xml", "lumavers-import : la source « vide.xml » ne donne aucun verset : rien n'a été écrit.\n"},
    };
    for (const auto& [file, message] : cases) {
        const ToolRun run = import({file, "s-", "bible"});
        EXPECT_EQ(run.code, 1) << file;
        EXPECT_EQ(run.err, message);
        // Even the destination folder must not exist, so the program has to find the fault before
        // it creates anything. The loop needs no clearing for the same reason.
        EXPECT_FALSE(fs::exists("bible")) << file;
    }
}

TEST_F(FileImportTest, ImportsOneUsfmFileUnderTheNameGiven) {
    // With no destination given, the files go straight into the working folder. The name has two
    // blanks in a row, and the version file must show one.
    const ToolRun run = import({fixture("usfm/apocalypse.sfm"), "d-", "--nom", "Ma  Bible"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("d-ap.txt"), bookBytes({"22.21    Que la grâce du Seigneur Jésus soit avec tous!"}));
    EXPECT_EQ(TempFolder::read("d-version.txt"), "Ma Bible\r\n");
    // With no name anywhere, the file's.
    ASSERT_EQ(import({fixture("usfm/apocalypse.sfm"), "s-"}).code, 0);
    EXPECT_EQ(TempFolder::read("s-version.txt"), "apocalypse.sfm\r\n");
    // An older file in the Windows code page.
    TempFolder::write("ancien.sfm", "\\id GEN\n\\ide CP-1252\n\\c 1\n\\v 1 Dieu cr\xE9\x61 \x96 \x93la terre\x94.\n");
    ASSERT_EQ(import({"ancien.sfm", "s-", "ancien"}).code, 0);
    EXPECT_EQ(TempFolder::read("ancien/s-ge.txt"), bookBytes({"1.1    Dieu créa - \"la terre\"."}));
    // UTF-16, as some editors save it, in either byte order.
    const auto utf16 = [](std::u16string_view text, bool little) {
        // The first two bytes are the byte order mark, which tells a reader which half of each
        // unit comes first.
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        // Each 16-bit unit is cut into two bytes. An "é", 0x00E9, becomes E9 00 in little-endian
        // order and 00 E9 in big-endian. A surrogate pair is simply two units here, and the
        // program has to join them again.
        for (const char16_t u : text) {
            const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
            bytes += little ? low : high;
            bytes += little ? high : low;
        }
        return bytes;
    };
    // The musical sign lies beyond 16 bits and takes two units. The expected "Cré?!" has a single
    // question mark, so the pair must be read as one character, and then replaced because CP437
    // lacks it.
    const std::u16string_view usfm = u"\\id GEN\n\\c 1\n\\v 1 Cré\U0001D11E!";
    // In the third file the literal is cut in two before the "b", which is a hex digit and would
    // otherwise extend the escape. The added "x" makes the number of bytes odd, so the last one
    // can't form a unit.
    const std::pair<std::string, std::string> files[] = {
        {"le.sfm", utf16(usfm, true)},
        {"be.sfm", utf16(usfm, false)},
        {"moitié.sfm", utf16(u"\\id GEN\n\\c 1\n\\v 1 a\xD800" u"b", true) + "x"},
    };
    for (const auto& [file, bytes] : files) {
        TempFolder::write(file, bytes);
        // Each file has its own destination, so the three results stand side by side and are
        // compared after the loop.
        const ToolRun run = import({file, "s-", file + ".lib"});
        ASSERT_EQ(run.code, 0) << file << ": " << run.err;
    }
    EXPECT_EQ(TempFolder::read("le.sfm.lib/s-ge.txt"), bookBytes({"1.1    Cré?!"}));
    EXPECT_EQ(TempFolder::read("be.sfm.lib/s-ge.txt"), bookBytes({"1.1    Cré?!"}));
    // A lone surrogate and an odd last byte: a replacement character each.
    EXPECT_EQ(TempFolder::read("moitié.sfm.lib/s-ge.txt"), bookBytes({"1.1    a?b?"}));
}

TEST_F(FileImportTest, ReadsTheSingleByteEncodingsThatFrenchFilesDeclare) {
    // "Cœur € é" in each, with the verse in the first book.
    const std::pair<std::string, std::string> cases[] = {
        {"ISO-8859-15", "C\xBDur \xA4 \xE9"},
        {"iso-8859-1", "Coeur EUR \xE9"},
        {"windows-1252", "C\x9Cur \x80 \xE9"},
        {"IBM437", "Coeur EUR \x82"},
        {"UTF-8", "C\xC5\x93ur \xE2\x82\xAC \xC3\xA9"},
    };
    for (const auto& [encoding, text] : cases) {
        TempFolder::write("z.xml", "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<XMLBIBLE><BIBLEBOOK bnumber=\"1\">"
                                   "<CHAPTER cnumber=\"1\"><VERS vnumber=\"1\">" + text + "</VERS></CHAPTER></BIBLEBOOK>"
                                   "</XMLBIBLE>");
        std::error_code ec;
        // An import left over from the encoding before would hold the very same text, so a failure
        // could go unnoticed if the folder were kept.
        fs::remove_all("bible", ec);
        const ToolRun run = import({"z.xml", "s-", "bible"});
        ASSERT_EQ(run.code, 0) << encoding << ": " << run.err;
        EXPECT_EQ(TempFolder::read("bible/s-ge.txt"), bookBytes({"1.1    Coeur EUR é"})) << encoding;
    }
}

TEST_F(FileImportTest, SaysWhenTheReaderOfSwordModulesIsNotInstalled) {
    // lumavers-import alone, as the package lumavers installs it.
    fs::create_directories("bin");
    // The copy stands alone in its folder, so nothing installed beside the built program can be
    // found next to it. The copy keeps the file's permissions and can be run.
    fs::copy_file(std::string(kImportProgram), "bin/lumavers-import");
    // No file or folder here has this name, so the program has to take it for a module's name,
    // which is what leads to the message about the separate package.
    const ToolRun run = runProgram("bin/lumavers-import", {"KJV", "s-", "bible"}, "", ".");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "lumavers-import : la lecture des modules SWORD n'est pas installée (paquet lumavers-import-sword) ; les "
              "fichiers USFM, OSIS et Zefania se lisent sans elle.\n");
    EXPECT_FALSE(fs::exists("bible"));
    // A file is still read.
    EXPECT_EQ(runProgram("bin/lumavers-import", {fixture("zefania.xml"), "s-", "bible"}, "", ".").code, 0);
}

TEST_F(FileImportTest, FindsTheNameTheSourceGivesItself) {
    // A Digital Bible Library bundle: metadata.xml beside the folder of books.
    fs::create_directories("lot/p.sfm");
    TempFolder::write("lot/metadata.xml", "<?xml version=\"1.0\"?><DBLMetadata><identification><name>Bible "
                                          "d&apos;essai</name><description>Autre</description></identification>"
                                          "</DBLMetadata>");
    // The book's identifier line offers another name, and the metadata has a description as well.
    // Neither may win over the name in the metadata.
    TempFolder::write("lot/p.sfm/gen.sfm", "\\id GEN autre nom\n\\c 1\n\\v 1 Texte.\n");
    ASSERT_EQ(import({"lot/p.sfm", "s-", "un"}).code, 0);
    EXPECT_EQ(TempFolder::read("un/s-version.txt"), "Bible d'essai\r\n");
    // Zefania without a title: the root's biblename.
    TempFolder::write("z.xml", "<XMLBIBLE biblename=\"Martin 1744\"><BIBLEBOOK bnumber=\"1\"><CHAPTER cnumber=\"1\">"
                               "<VERS vnumber=\"1\">Texte</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>");
    ASSERT_EQ(import({"z.xml", "s-", "deux"}).code, 0);
    EXPECT_EQ(TempFolder::read("deux/s-version.txt"), "Martin 1744\r\n");
}

// A folder of one OSIS or Zefania file a book, as Bibles are published: one
// Bible, each book from its file; a book missing written empty and named, one
// beyond the 66 named; a file that is no Bible and an entry that cannot be
// read left aside, those named; a book given twice stops the import.
TEST_F(FileImportTest, ImportsAFolderOfXmlFilesABook) {
    // Builds the file of one book. The title is the same in each, so the folder can be given a
    // single name whichever file it is taken from.
    const auto osisBook = [](const std::string& book, const std::string& verses) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osis><osisText osisIDWork=\"Essai\"><header><work "
               "osisWork=\"Essai\"><title>Bible d'essai par livres</title></work></header><div type=\"book\" osisID=\"" +
               book + "\">" + verses + "</div></osisText></osis>\n";
    };
    fs::create_directory("osis");
    TempFolder::write("osis/Gen.xml", osisBook("Gen", "<chapter osisID=\"Gen.1\"><verse osisID=\"Gen.1.1\">Au "
                                                      "commencement.</verse></chapter>"));
    TempFolder::write("osis/John.xml", osisBook("John", "<chapter osisID=\"John.3\"><verse osisID=\"John.3.16\">Car "
                                                        "Dieu qu`il aime.</verse></chapter>"));
    TempFolder::write("osis/Tob.xml", osisBook("Tob", "<chapter osisID=\"Tob.1\"><verse osisID=\"Tob.1.1\">Tobie."
                                                      "</verse></chapter>"));
    TempFolder::write("osis/lisez-moi.xml", "<?xml version=\"1.0\"?><note>rien</note>\n");
    // A link whose target doesn't exist is listed in the folder but can't be opened. It must be
    // named in the summary without stopping the import of the other files.
    fs::create_symlink("absent.xml", "osis/perdu.xml");
    const ToolRun run = import({"osis", "s-", "bible"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("bible/s-ge.txt"), bookBytes({"1.1    Au commencement."}));
    EXPECT_EQ(TempFolder::read("bible/s-jn.txt"), bookBytes({"3.16    Car Dieu qu'il aime."})) << "a backtick between letters";
    EXPECT_EQ(TempFolder::read("bible/s-ex.txt"), "eof\r\n");
    EXPECT_EQ(TempFolder::read("bible/s-version.txt"), "Bible d'essai par livres\r\n");
    EXPECT_NE(run.out.find("(OSIS)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  livres hors des 66, ignorés : 1 (Tob)\n"), std::string::npos) << run.out;
    // Both entries are listed by file name, each with its reason. The first reason is the message
    // that the same file would give if it were imported alone, full stop included, hence the "., "
    // before the second.
    EXPECT_NE(run.out.find("  fichiers du dossier laissés de côté : 2 (lisez-moi.xml : ce document XML n'est ni OSIS "
                           "ni Zefania (élément racine « note »)., perdu.xml : lien vers rien)\n"),
              std::string::npos)
        << run.out;

    // Zefania, a book given by two files.
    fs::create_directory("zefania");
    const auto zefaniaBook = [](int number, const std::string& text) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XMLBIBLE biblename=\"Z\"><BIBLEBOOK bnumber=\"" +
               std::to_string(number) + "\"><CHAPTER cnumber=\"1\"><VERS vnumber=\"1\">" + text +
               "</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>\n";
    };
    TempFolder::write("zefania/01.xml", zefaniaBook(1, "Au commencement."));
    // The file is called 02 but declares book 1. The book comes from the content, so both files
    // give Genesis, and the message must name the two.
    TempFolder::write("zefania/02.xml", zefaniaBook(1, "Encore."));
    const ToolRun twice = import({"zefania", "s-", "deux"});
    EXPECT_EQ(twice.code, 1);
    EXPECT_NE(twice.err.find("le livre Gen se trouve deux fois dans la source (dans « zefania/01.xml » et dans "
                             "« zefania/02.xml »)."),
              std::string::npos)
        << twice.err;
    // The repeated book has to be noticed before Genesis is written, or the folder would be left
    // with half an import.
    EXPECT_FALSE(fs::exists("deux/s-ge.txt"));
}

// Bytes after the end of a whole document (a file padded with NULs, a second
// document glued on) are left aside and named; the document is read. The
// same damage inside the document refuses the file.
TEST_F(FileImportTest, BytesAfterAWholeXmlDocumentAreLeftAsideAndNamed) {
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osis><osisText><div type=\"book\" osisID=\"2Sam\"><chapter "
        "osisID=\"2Sam.1\"><verse osisID=\"2Sam.1.1\">Après la mort de Saül.</verse></chapter></div></osisText>"
        "</osis>\n";
    // Built with a count, because a string made from a literal would stop at its first NUL.
    const std::string nuls(64, '\0');
    fs::create_directory("livres");
    TempFolder::write("livres/2sam.xml", document + nuls + ".</verse>\n</osis>\n");
    TempFolder::write("livres/jn.xml", document.substr(0, document.find("2Sam")) + "John\"><chapter osisID=\"John.1\">"
                                           "<verse osisID=\"John.1.1\">Au commencement.</verse>" + nuls +
                                           "</chapter></div></osisText></osis>\n");
    const ToolRun run = import({"livres", "s-", "bible"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("bible/s-2s.txt"), bookBytes({"1.1    Après la mort de Saül."}));
    // The verse stood before the damage and could have been read, but a malformed file is left
    // aside whole: the book is written empty, not in part.
    EXPECT_EQ(TempFolder::read("bible/s-jn.txt"), "eof\r\n");
    EXPECT_NE(run.out.find("  octets après la fin du document XML, laissés de côté : 1 (2sam.xml, ligne 3)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  fichiers du dossier laissés de côté : 1 (jn.xml : XML mal formé à la ligne 2"),
              std::string::npos)
        << run.out;
    // One file: the same line, without the file's name.
    const ToolRun one = import({"livres/2sam.xml", "s-", "seul"});
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_NE(one.out.find("  octets après la fin du document XML, laissés de côté : 1 (ligne 3)\n"), std::string::npos)
        << one.out;
}

// Numbers no verse can have keep their text, joined to the verse beside,
// and are named; two verses of one number are both written, and named; as
// the USFM reader does.
TEST_F(FileImportTest, XmlVersesOfUnusableOrRepeatedNumbersAreKeptAndNamed) {
    // In chapter 1, 0 and 1e9 have a verse before them and join 1.1, and 16a counts as 16. The
    // verse of chapter 0 and the verse -1 both wait for the next usable one, so 2.1 begins with
    // their two texts in the order of the source.
    TempFolder::write("z.xml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XMLBIBLE biblename=\"Z\"><BIBLEBOOK bnumber=\"1\">"
                      "<CHAPTER cnumber=\"1\"><VERS vnumber=\"1\">Un.</VERS><VERS vnumber=\"0\">Zéro.</VERS>"
                      "<VERS vnumber=\"1e9\">Grand.</VERS><VERS vnumber=\"2\">Deux.</VERS><VERS vnumber=\"2\">Encore "
                      "deux.</VERS><VERS vnumber=\"16a\">Seize.</VERS></CHAPTER><CHAPTER cnumber=\"0\"><VERS "
                      "vnumber=\"1\">Sans chapitre.</VERS></CHAPTER><CHAPTER cnumber=\"2\"><VERS vnumber=\"-1\">Moins."
                      "</VERS><VERS vnumber=\"1\">Premier.</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>\n");
    const ToolRun run = import({"z.xml", "s-"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Without a chapter, or first of its chapter: at the start of the next verse.
    EXPECT_EQ(TempFolder::read("s-ge.txt"), bookBytes({"1.1    Un. Zéro. Grand.", "1.2    Deux.", "1.2    Encore deux.",
                                                        "1.16    Seize.", "2.1    Sans chapitre. Moins. Premier."}));
    EXPECT_NE(run.out.find("  versets dont le numéro est déjà pris dans le livre, écrits tels quels : 1 (ge 1.2)\n"),
              std::string::npos)
        << run.out;
    // The labels show the numbers as the source wrote them, so that they can be searched for
    // there: "1e9" stays as it is and the chapter 0 is kept.
    EXPECT_NE(run.out.find("  versets au numéro inutilisable, texte joint au verset voisin : 4 (ge 1.0, ge 1.1e9, "
                           "ge 0.1, ge 2.-1)\n"),
              std::string::npos)
        << run.out;

    // OSIS: a verse numbered 0, and a book given twice in one file.
    TempFolder::write("o.xml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osis><osisText><div type=\"book\" osisID=\"Ps\">"
                      "<chapter osisID=\"Ps.1\"><verse osisID=\"Ps.1.1\">Heureux.</verse><verse osisID=\"Ps.1.0\">"
                      "Titre.</verse></chapter></div><div type=\"book\" osisID=\"Ps\"><chapter osisID=\"Ps.1\"><verse "
                      "osisID=\"Ps.1.1\">Heureux encore.</verse></chapter></div></osisText></osis>\n");
    const ToolRun osis = import({"o.xml", "s-", "osis"});
    ASSERT_EQ(osis.code, 0) << osis.err;
    EXPECT_EQ(TempFolder::read("osis/s-ps.txt"), bookBytes({"1.1    Heureux. Titre.", "1.1    Heureux encore."}));
    EXPECT_NE(osis.out.find("texte joint au verset voisin : 1 (ps 1.0)\n"), std::string::npos) << osis.out;
    EXPECT_NE(osis.out.find("écrits tels quels : 1 (ps 1.1)\n"), std::string::npos) << osis.out;
}

// A large file that is no Bible is refused from its first bytes, and an XML
// one at its root element, as it is read: neither is read whole into memory.
TEST_F(FileImportTest, AFileThatIsNoBibleCostsItsFirstBytesWhateverItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
#else
    { std::ofstream("zeros.bin"); }
    // 512 MB against an allowance of 100 MB: even a single copy of the file would not fit.
    fs::resize_file("zeros.bin", 512L << 20);  // sparse: no disk is used
    // The root element is complete in the first few bytes. The stretched part after it is all
    // NULs, and a reader that decides at the root never gets to them.
    TempFolder::write("page.xml", "<?xml version=\"1.0\"?>\n<html><body>");
    fs::resize_file("page.xml", 512L << 20);
    // The limit applies to a child process, so the test program itself isn't held to it. The file
    // reader is called directly there, without the importer program.
    const ChildOutcome outcome = runInChild({.moreMemory = 100L << 20}, [] {
        using import::FileSource;
        using import::readFileSource;
        FileSource source;
        EXPECT_EQ(readFileSource("zeros.bin", source), "« zeros.bin » n'est ni un fichier USFM, ni un fichier OSIS ou Zefania.");
        EXPECT_EQ(readFileSource("page.xml", source),
                  "« page.xml » : ce document XML n'est ni OSIS ni Zefania (élément racine « html »).");
    });
    // The outcome is how the child's result gets back: its memory is its own, so this line is what
    // makes the test fail in the parent.
    EXPECT_EQ(outcome, ChildOutcome::Passed);
#endif
}

// A large USFM file is read a block at a time, a folder's files one after
// the other: the cost is near the verses it gives, not its size (reading it
// whole cost three times its size). Here 128 MB of NUL bytes, which a reader
// does not see, inside a verse, then one more verse: a file in UTF-8, and a
// folder's in the Windows code page (a byte that is no UTF-8).
TEST_F(FileImportTest, ALargeUsfmFileCostsTheVersesItGivesNotItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
#else
    // Writes the start, stretches the file to 128 MB, then appends the end. The order matters:
    // appending goes to the end as it stands after the stretch, so the zero bytes lie between the
    // two. The output stream is a temporary, closed at the end of its statement, so the file is
    // complete when the function returns.
    const auto large = [](const std::string& path, const std::string& start, const std::string& end) {
        TempFolder::write(path, start);
        fs::resize_file(path, 128L << 20);  // sparse: no disk is used
        std::ofstream(path, std::ios::app) << end;
    };
    large("grand.sfm", "\\id GEN Grand\n\\c 1\n\\v 1 Début.", "\n\\v 2 Fin.\n");
    fs::create_directory("livres");
    // The literal is cut after the escape because the "c" that follows is a hex digit. This single
    // byte is not valid UTF-8, and it comes before the long stretch of NULs, so the encoding has
    // to be settled without holding the rest of the file.
    large("livres/ex.sfm", "\\id EXO\n\\c 1\n\\v 1 Ancien \xE9" "crit.", "\n\\v 2 Fin.\n");
    const ChildOutcome outcome = runInChild({.moreMemory = 100L << 20}, [] {
        const auto verses = [](const Bible& bible, std::size_t book) {
            std::vector<std::string> lines;
            for (const auto& v : bible.books[book]) {
                lines.push_back(std::to_string(v.chapter) + "." + std::to_string(v.verse) + " " + v.text);
            }
            return lines;
        };
        import::FileSource source;
        EXPECT_EQ(import::readFileSource("grand.sfm", source), "");
        // Both verses must be there: the first without a trace of the NULs, the second as proof
        // that reading went on to the end of the file.
        EXPECT_EQ(verses(source.bible, 0), (std::vector<std::string>{"1.1 Début.", "1.2 Fin."}));
        EXPECT_EQ(import::readFileSource("livres", source), "");
        EXPECT_EQ(verses(source.bible, 1), (std::vector<std::string>{"1.1 Ancien écrit.", "1.2 Fin."}));
    });
    EXPECT_EQ(outcome, ChildOutcome::Passed);
#endif
}

// A name with an escape sequence reaches the terminal only as something to
// read.
TEST_F(FileImportTest, NamesAreShownWithTheirControlCharactersVisible) {
    // The sequence is the one that clears a terminal's screen. No such file exists, so the name is
    // repeated in the error message, which is where it could do so.
    const ToolRun run = import({"absent\x1b[2J", "s-"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    // The escape character is shown as an arrow, and the rest of the sequence stays as plain text,
    // so the reader can still see which name was given.
    EXPECT_NE(run.err.find("« absent←[2J »"), std::string::npos) << run.err;
}

TEST_F(FileImportTest, NamesTheVersesWhoseNumberDoesNotFollow) {
    // The Segond of BibleCorps writes Psalm 119.115 "\\v 11 5Éloignez": read
    // as it is, and named.
    // A number already taken is named apart, and so are the verses whose
    // number cannot be written, whose text went to a verse beside them.
    TempFolder::write("ps.sfm", "\\id PSA\n\\c 119\n\\v 113 a\n\\v 114 b\n\\v 11 5c\n\\v 116 d\n\\v 110 e\n\\v 0 f\n"
                                "\\v 117 g\n");
    const ToolRun run = import({"ps.sfm", "s-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("s-ps.txt"),
              bookBytes({"119.113    a", "119.114    b", "119.11    5c", "119.116    d", "119.110    e f",
                         "119.117    g"}));
    // The summary has to end with these lines, so the numbers reported must be exactly these and
    // nothing may follow them.
    EXPECT_TRUE(run.out.ends_with("  versets dont le numéro ne suit pas celui d'avant, écrits tels quels : 2 "
                                  "(ps 119.11, ps 119.110)\n"
                                  "  versets au numéro inutilisable, texte joint au verset voisin : 1 (ps 119.0)\n"))
        << run.out;
    // The second 11 both goes back from 114 and repeats a number already used. It is reported as
    // taken, and that line must be the last of the summary.
    TempFolder::write("deux.sfm", "\\id PSA\n\\c 119\n\\v 10 a\n\\v 11 b\n\\v 114 c\n\\v 11 5d\n");
    const ToolRun twice = import({"deux.sfm", "s-", "deux"});
    ASSERT_EQ(twice.code, 0) << twice.err;
    EXPECT_EQ(TempFolder::read("deux/s-ps.txt"), bookBytes({"119.10    a", "119.11    b", "119.114    c", "119.11    5d"}));
    EXPECT_TRUE(twice.out.ends_with("  versets dont le numéro est déjà pris dans le livre, écrits tels quels : 1 "
                                    "(ps 119.11)\n"))
        << twice.out;
}

TEST_F(FileImportTest, CutsAHugeNameToOneScreenLine) {
    std::string title;
    // 400 times 24 characters is about 9600, far more than a line. Words of known length show
    // where the cut falls.
    for (int i = 0; i < 400; ++i) title += "Très longue description ";
    TempFolder::write("long.sfm", "\\id GEN " + title + "\n\\c 1\n\\v 1 Texte.\n");
    ASSERT_EQ(import({"long.sfm", "s-"}).code, 0);
    const std::string name = TempFolder::read("s-version.txt");
    // Three whole phrases make 72 characters and "Très" brings them to 76. The next word would
    // make it 83, past the 80 of a screen line, so the cut comes before it and no word is split.
    EXPECT_EQ(name, utf8ToCp437("Très longue description Très longue description Très longue description Très") +
                        "\r\n");
    // The two bytes added are the CR and LF. In CP437 a character is one byte, so the size in
    // bytes is also the width on the screen.
    EXPECT_LE(name.size(), 80u + 2);
}

TEST_F(FileImportTest, FailsWhenItsOutputCannotBeWritten) {
    // Writing to /dev/full fails as on a full disk. The redirection needs a shell, which is why
    // this test builds a command line instead of calling import, and sends the errors to a file
    // that it can read back.
    const std::string command = std::string(kImportProgram) + " '" + fixture("usfm") + "' s- bible >/dev/full 2>err.txt";
    const int status = std::system(command.c_str());
    // The exit code has a meaning only if the program ended by itself, so that is checked first; a
    // program killed by a signal fails the test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(TempFolder::read("err.txt"), "lumavers-import : impossible d'écrire sur la sortie standard.\n");
}

// An empty folder beside the working one, made once.
std::string emptyFolder() {
    // The folder is made at the first call and its name kept for the later ones, so the case, its
    // message and the removal at the end all speak of the same folder.
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "lumavers-empty-XXXXXX").string();
        // mkdtemp writes the final name over the X's of the buffer it is given, so it needs a
        // writable string. The result points into that buffer and is copied before the buffer goes
        // away.
        return std::string(::mkdtemp(pattern.data()));
    }();
    return folder;
}

TEST_F(FileImportTest, RefusesASourceWithNoVerseOrOfNoKnownFormatAndChangesNothing) {
    // Stands for a book of an earlier import with the same prefix. The cases below pass --force,
    // so the refusal of the source is what has to leave this file as it was.
    TempFolder::write("s-ge.txt", "1.1    ancien\r\neof\r\n");
    struct Case {
        std::string source;
        std::string message;
    };
    // The messages are compared by their ends, because the paths before them depend on where the
    // fixtures and the temporary folder lie.
    const Case cases[] = {
        {fixture("usfm/00-front.sfm"), "ne donne aucun verset : rien n'a été écrit.\n"},
        {fixture("usfm/notes.txt"), "n'est ni un fichier USFM, ni un fichier OSIS ou Zefania.\n"},
        {fixture("fretest.osis.xml/"), "introuvable.\n"},
        {"/dev/null", "n'est pas un fichier ordinaire.\n"},
        {emptyFolder() + "/", "ne contient aucun fichier USFM, OSIS ou Zefania.\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = import({c.source, "s-", "--force"});
        EXPECT_EQ(run.code, 1) << c.source;
        EXPECT_TRUE(run.err.starts_with("lumavers-import : ")) << run.err;
        EXPECT_TRUE(run.err.ends_with(c.message)) << run.err;
        EXPECT_EQ(run.out, "");
        // The list must hold the old file alone, so a refused import may not leave even an empty
        // book or a version file. Nothing is cleared between the cases, and a leftover would fail
        // the later ones as well.
        EXPECT_EQ(filesIn("."), std::vector<std::string>{"s-ge.txt"}) << c.source;
        EXPECT_EQ(TempFolder::read("s-ge.txt"), "1.1    ancien\r\neof\r\n");
    }
    // The folder lies outside the fixture's own, so it has to be removed here. The call deletes a
    // folder only if it is empty. emptyFolder goes on returning the name, so it must not be relied
    // on after this line.
    fs::remove(emptyFolder());
}

}  // namespace
}  // namespace lumavers::test
