/*
 * Checks how chapters are read out of book files, how one turns into the next or the previous, and
 * how a shown line is traced back to its verse. The tests on chapters write small books to disk,
 * then ask by book index and chapter number. An optional without a value stands for a chapter or
 * place that does not exist. Expected verse texts are CP437 bytes, even where the file was UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/ChapterText.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace lumavers::test {
namespace {

// Zero-based places in the order of the books. The turning cases need JN, AC and RO as neighbours,
// and GE and AP at the two ends.
constexpr std::size_t kGe = 0, kJn = 42, kAc = 43, kRo = 44, kAp = 65;

const Version kFirst{VersionId::First, "Première", {}};

// A missing chapter gives an empty list, so an ASSERT_EQ with a non-empty list also proves that
// the chapter is there to be dereferenced.
std::vector<long> versesOf(const std::optional<Chapter>& chapter) {
    std::vector<long> verses;
    if (chapter) {
        for (const ChapterVerse& v : chapter->verses) verses.push_back(v.verse);
    }
    return verses;
}

TEST(ChapterTextTest, AChapterIsEveryLineOfItsNumber) {
    ProgramRun::writeBook("s-jn.txt", {"1.1    Au commencement.", "1.2    Il était.", "2.1    Trois jours après,",
                                        "les noces.", "2.2    Jésus fut invité.", "4.1    Le Seigneur sut."});
    const auto two = readChapter(kFirst, kJn, 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->chapter, 2);
    ASSERT_EQ(versesOf(two), (std::vector<long>{1, 2}));
    // The text behind the numbers and blanks; a line without numbers joins the verse before.
    EXPECT_EQ(two->verses[0].text, "Trois jours apr\x8As, les noces.");
    EXPECT_EQ(two->verses[1].text, "J\x82sus fut invit\x82.");
    // The chapters next to a number, the book having none of it.
    EXPECT_EQ(readChapter(kFirst, kJn, 3, ChapterPick::After)->chapter, 4);
    EXPECT_EQ(readChapter(kFirst, kJn, 3, ChapterPick::Before)->chapter, 2);
    EXPECT_FALSE(readChapter(kFirst, kJn, 3));
    // After and Before leave out the number given: chapter 4 exists, but nothing follows it.
    EXPECT_FALSE(readChapter(kFirst, kJn, 4, ChapterPick::After));
    EXPECT_FALSE(readChapter(kFirst, kJn, 1, ChapterPick::Before));
    EXPECT_FALSE(readChapter(kFirst, kAc, 1));
}

TEST(ChapterTextTest, BooksOfUtf8AndLinesLongerThanAReadAreReadAsTheBrowseReadsThem) {
    // A byte-order mark, UTF-8 text, a lone LF, a line of 200,000 bytes
    // across several reads, and no end line.
    const std::string longText(200000, 'x');
    // The literal is split behind the mark because a \x escape takes every hex digit that follows,
    // and would draw the 1 of 1.1 into \xBF.
    TempFolder::write("s-ro.txt", "\xEF\xBB\xBF" "1.1    Paul, appel\xC3\xA9.\n1.2    " + longText + "\r\n1.3    Fin.");
    const auto one = readChapter(kFirst, kRo, 1);
    ASSERT_EQ(versesOf(one), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(one->verses[0].text, "Paul, appel\x82.");
    EXPECT_EQ(one->verses[1].text, longText);
    EXPECT_EQ(one->verses[2].text, "Fin.");
}

TEST(ChapterTextTest, ChaptersTurnIntoTheNextBooksPastTheMissingOnes) {
    ProgramRun::writeBook("s-ge.txt", {"1.1    Au commencement.", "50.26    Joseph mourut."});
    ProgramRun::writeBook("s-jn.txt", {"1.1    Jean un.", "21.25    Jean fin."});
    ProgramRun::writeBook("s-ro.txt", {"1.1    Romains un."});
    ProgramRun::writeBook("s-ac.txt", {}, true);  // an empty book, as an import writes one it lacks
    ProgramRun::writeBook("s-ap.txt", {"22.21    Amen."});
    struct Case {
        bool next;
        std::size_t book;
        long chapter;
        std::optional<std::pair<std::size_t, long>> turned;
    };
    // From JN 21 the way leads past the empty AC to RO 1. Backwards a book is entered at its last
    // chapter, so RO 1 gives JN 21, not JN 1.
    const Case cases[] = {
        {true, kJn, 1, {{kJn, 21}}},  {true, kJn, 21, {{kRo, 1}}},  {true, kGe, 50, {{kJn, 1}}},
        {false, kRo, 1, {{kJn, 21}}}, {false, kJn, 1, {{kGe, 50}}}, {false, kGe, 1, std::nullopt},
        {true, kAp, 22, std::nullopt}, {false, kAp, 22, {{kRo, 1}}},
    };
    for (const Case& c : cases) {
        const auto turned = c.next ? nextChapter(kFirst, c.book, c.chapter) : previousChapter(kFirst, c.book, c.chapter);
        ASSERT_EQ(turned.has_value(), c.turned.has_value()) << c.book << " " << c.chapter << " " << c.next;
        if (turned) {
            EXPECT_EQ(std::pair(turned->book, turned->chapter), *c.turned) << c.book << " " << c.chapter;
        }
    }
}

TEST(ChapterTextTest, TheVerseOfADisplayLine) {
    // A place needs the dash, the code of a book and the numbers; lacking one of them, the line
    // has none.
    const std::pair<std::string, std::optional<VersePlace>> cases[] = {
        {"-JN 3.16    Car Dieu", VersePlace{kJn, 3, 16}},
        {"-1CO 13.4    L'amour", VersePlace{45, 13, 4}},
        {"-GE 1.1 x", VersePlace{kGe, 1, 1}},
        {"-XX 1.1    Non.", std::nullopt},
        {"JN 3.16    Sans tiret.", std::nullopt},
        {"-JN Car", std::nullopt},
        {"-JN", std::nullopt},
        {"-BI 1.1    Pas un livre.", std::nullopt},
    };
    for (const auto& [line, place] : cases) EXPECT_EQ(placeOfDisplayLine(line), place) << line;
    // The way back writes no dash: index 45, next after RO, is 1CO.
    EXPECT_EQ(shownReference({45, 13, 4}), "1CO 13.4");
}

}  // namespace
}  // namespace lumavers::test
