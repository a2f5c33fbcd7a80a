#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace lumavers::test {
namespace {

const std::string kLongVerse =
    "Car Dieu a tant aimé le monde qu'il a donné son Fils unique, afin que quiconque croit en lui ne périsse "
    "point, mais qu'il ait la vie éternelle.";

// Jean 1 to 4 of the first version, verse 16 of chapter 3 long enough to take
// two rows; Jean 3 of the second lacks verse 5 and has a verse 31.
void writeJohn() {
    std::vector<std::string> first, second;
    for (int chapter = 1; chapter <= 4; ++chapter) {
        const int verses = chapter == 3 ? 30 : 3;
        for (int verse = 1; verse <= verses; ++verse) {
            const std::string number = std::to_string(chapter) + "." + std::to_string(verse);
            first.push_back(number + "    " + (number == "3.16" ? kLongVerse : "Premier " + number + "."));
            if (number != "3.5") second.push_back(number + "    Second " + number + ".");
            if (number == "3.30") second.push_back("3.31    Second 3.31.");
        }
    }
    ProgramRun::writeBook("s-jn.txt", first);
    ProgramRun::writeBook("d-jn.txt", second);
    ProgramRun::writeBook("s-ro.txt", {"1.1    Paul, serviteur."});
}

// The columns a UTF-8 text takes.
std::size_t columns(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// A row of left, then right from the column given (counted from 1).
std::string rowWith(const std::string& left, std::size_t column, const std::string& right) {
    return left + std::string(column - 1 - columns(left), ' ') + right;
}

// A title row: right ends at the last column.
std::string titleRow(const std::string& left, const std::string& right, std::size_t width = 80) {
    return rowWith(left, width - columns(right) + 1, right);
}

// The first row of the page that begins so, or 0.
int rowStarting(const ProgramRun& run, const std::string& start) {
    for (int r = 1; r <= 60; ++r) {
        if (run.pageRow(r).starts_with(start)) return r;
    }
    return 0;
}

void openJohn3At16(ProgramRun& run) {
    run.toModeScreen();
    run.press("r");
    run.typeLine("jn 3.16");
}

TEST(ReadingViewTest, TheChapterOfTheShownVerseIsReadTurnedAndLeftForTheBrowse) {
    writeJohn();
    ProgramRun run;
    openJohn3At16(run);
    const std::string browse = run.screenText();
    run.press("l");
    ASSERT_TRUE(run.pageShown());
    EXPECT_EQ(run.pageRow(1), titleRow("Jean 3", "Quervalin Mirotte"));
    EXPECT_EQ(run.pageRow(2), " 1 Premier 3.1.");
    // The verse it was opened on, marked, in view: its number reversed.
    // Its text broken between words: 77 columns behind the number.
    EXPECT_EQ(run.pageRow(17), "16 Car Dieu a tant aimé le monde qu'il a donné son Fils unique, afin que");
    EXPECT_EQ(run.pageRow(18), "   quiconque croit en lui ne périsse point, mais qu'il ait la vie éternelle.");
    EXPECT_EQ(run.pageInk(17, 1), Ink::Reversed);
    EXPECT_EQ(run.pageInk(17, 4), Ink::Marked);
    EXPECT_EQ(run.pageInk(16, 1), Ink::Strong);
    EXPECT_EQ(run.pageInk(16, 4), Ink::Text);
    EXPECT_EQ(run.pageRow(25), rowWith(" versets 1 à 22 sur 30", 63, "a aide · q retour"));

    // Lines and pages: 31 rows of text, 23 shown.
    struct Step {
        std::string key;
        std::string secondRow;
    };
    const Step steps[] = {
        {"j", " 2 Premier 3.2."},     {std::string{'\0', 80}, " 3 Premier 3.3."}, {"\r", " 4 Premier 3.4."},
        {"k", " 3 Premier 3.3."},     {std::string{'\0', 72}, " 2 Premier 3.2."}, {"G", " 9 Premier 3.9."},
        {"g", " 1 Premier 3.1."},     {" ", " 9 Premier 3.9."},                    {"b", " 1 Premier 3.1."},
        {std::string{'\0', 81}, " 9 Premier 3.9."}, {std::string{'\0', 73}, " 1 Premier 3.1."},
        {std::string{'\0', 79}, " 9 Premier 3.9."}, {std::string{'\0', 71}, " 1 Premier 3.1."},
    };
    for (const Step& step : steps) {
        run.press(step.key);
        EXPECT_EQ(run.pageRow(2), step.secondRow) << "after key " << static_cast<int>(step.key.back());
    }
    EXPECT_TRUE(run.pageRow(25).starts_with(" versets 1 à 22 sur 30 ")) << run.pageRow(25);

    // Chapters, on into the next book past the one the version lacks, and
    // back; the first and the last stay where they are and say so.
    const std::pair<std::string, std::string> turns[] = {
        {"n", "Jean 4"}, {"n", "Romains 1"}, {"n", "Romains 1"}, {"p", "Jean 4"},
        {std::string{'\0', 75}, "Jean 3"}, {std::string{'\0', 77}, "Jean 4"}, {"p", "Jean 3"},
    };
    for (const auto& [key, title] : turns) {
        run.press(key);
        EXPECT_EQ(run.pageRow(1).substr(0, title.size()), title) << "after key " << key;
    }
    EXPECT_EQ(run.pageRow(2), " 1 Premier 3.1.");
    run.press("n");
    run.press("n");
    run.press("n");
    EXPECT_EQ(run.pageRow(25).substr(0, 31), " Dernier chapitre de la Bible. ");
    run.press("a");
    EXPECT_EQ(run.pageRow(25), " ↑↓ ligne · Espace b page · g G début fin · ← → chapitre · c comparer · q retour");
    run.press("a");
    EXPECT_EQ(run.pageRow(25).substr(0, 14), " verset 1 sur ");

    // Back: the screen as it stood, the book open at the verse after the one shown.
    run.press("q");
    EXPECT_FALSE(run.pageShown());
    EXPECT_EQ(run.screenText(), browse);
    run.press(" ");
    EXPECT_EQ(run.shownLines()[run.shownLines().size() - 2], "-JN 3.17    Premier 3.17.");
    // Esc leaves the view too.
    run.press("l");
    EXPECT_EQ(run.pageRow(1).substr(0, 6), "Jean 3");
    run.esc();
    EXPECT_FALSE(run.pageShown());
}

TEST(ReadingViewTest, TheOtherVersionBesideOrUnderByTheWidthOfTheWindow) {
    writeJohn();
    ProgramRun run;
    openJohn3At16(run);
    run.press("l");
    run.press("c");
    // 80 columns: each verse followed by the other version's, a dash where it lacks one.
    EXPECT_EQ(run.pageRow(1), titleRow("Jean 3", "Quervalin Mirotte · d : Halverance"));
    const std::vector<std::string> top = {" 1 Premier 3.1.", " d Second 3.1.", " 2 Premier 3.2.", " d Second 3.2."};
    for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(run.pageRow(static_cast<int>(i) + 2), top[i]);
    EXPECT_EQ(run.pageRow(10), " 5 Premier 3.5.");
    EXPECT_EQ(run.pageRow(11), " d -");

    // 120 columns: two columns of (120 - 3 - 3) / 2 = 57 after the numbers,
    // the second from column 64, each pair of verses from the same row.
    run.resize({120, 40});
    EXPECT_EQ(run.pageRow(1), rowWith("Jean 3 · Quervalin Mirotte", 64, "Halverance"));
    EXPECT_EQ(run.pageRow(2), rowWith(" 1 Premier 3.1.", 64, "Second 3.1."));
    EXPECT_EQ(run.pageRow(6), rowWith(" 5 Premier 3.5.", 64, "-"));
    EXPECT_EQ(run.pageRow(17), rowWith("16 Car Dieu a tant aimé le monde qu'il a donné son Fils", 64, "Second 3.16."));
    EXPECT_EQ(run.pageRow(18), "   unique, afin que quiconque croit en lui ne périsse point,");
    EXPECT_EQ(run.pageRow(19), "   mais qu'il ait la vie éternelle.");
    EXPECT_EQ(run.pageRow(20), rowWith("17 Premier 3.17.", 64, "Second 3.17."));
    // The verse only the other has, after the last of the first.
    EXPECT_EQ(rowStarting(run, "31 "), rowStarting(run, "30 ") + 1);
    EXPECT_EQ(run.pageRow(rowStarting(run, "31 ")), rowWith("31 -", 64, "Second 3.31."));

    // Wider still: one version keeps a measure of 100 columns, centred.
    run.resize({200, 40});
    run.press("c");
    run.press("g");
    EXPECT_EQ(run.pageRow(2), std::string(50, ' ') + " 1 Premier 3.1.");
    // The choice is kept for the next chapter opened.
    run.press("c");
    run.press("q");
    run.resize({80, 25});
    run.press("l");
    EXPECT_TRUE(run.pageRow(1).ends_with("Quervalin Mirotte · d : Halverance")) << run.pageRow(1);
}

TEST(ReadingViewTest, TheListOfFoundVersesOpensTheChapterOfEachAndTheSearchGoesOn) {
    std::vector<std::string> john;
    for (int verse = 1; verse <= 12; ++verse) {
        john.push_back("1." + std::to_string(verse) + "    Verset " + (verse % 3 == 0 ? "d'amour" : "sans") + ".");
    }
    john.push_back("2.1    Encore l'amour.");
    ProgramRun::writeBook("s-jn.txt", john);
    ProgramRun run;
    run.toModeScreen();
    run.press("m");
    run.typeLine("jn");
    run.typeLine("amour");
    run.press(" ");  // the second found verse, 1.6
    const std::string browse = run.screenText();
    run.press("r");
    ASSERT_TRUE(run.pageShown());
    EXPECT_EQ(run.pageRow(1), " 5 versets trouvés : (amour) dans JN");
    // In columns as wide as the longest reference and two blanks.
    EXPECT_EQ(run.pageRow(2), " JN 1.3   JN 1.6   JN 1.9   JN 1.12  JN 2.1");
    EXPECT_EQ(run.pageInk(2, 11), Ink::Reversed);  // the cursor on the verse shown
    EXPECT_EQ(run.pageInk(2, 2), Ink::Text);
    EXPECT_EQ(run.pageRow(25).substr(run.pageRow(25).size() - 7), "2 sur 5");
    // Left and Right one by one.
    run.press(std::string{'\0', 77});
    run.press(std::string{'\0', 77});
    run.press(std::string{'\0', 77});
    run.press(std::string{'\0', 75});
    EXPECT_EQ(run.pageInk(2, 29), Ink::Reversed);
    EXPECT_EQ(run.pageInk(2, 11), Ink::Text);
    run.press("\r");
    EXPECT_EQ(run.pageRow(1), titleRow("Jean 1", "Quervalin Mirotte"));
    EXPECT_EQ(run.pageInk(13, 1), Ink::Reversed);  // 1.12, marked
    // The words found stand out, in every verse that holds them.
    EXPECT_EQ(run.pageRow(13), "12 Verset d'amour.");
    EXPECT_EQ(run.pageInk(13, 13), Ink::Found);
    EXPECT_EQ(run.pageInk(13, 12), Ink::Marked);
    EXPECT_EQ(run.pageInk(4, 13), Ink::Found);
    EXPECT_EQ(run.pageInk(5, 13), Ink::Text);
    run.press("q");
    EXPECT_EQ(run.pageRow(1), " 5 versets trouvés : (amour) dans JN");
    EXPECT_EQ(run.pageRow(25).substr(run.pageRow(25).size() - 7), "4 sur 5");
    run.press("G");
    run.press("\r");
    EXPECT_EQ(run.pageRow(1).substr(0, 6), "Jean 2");
    run.press("q");
    run.press("q");
    EXPECT_FALSE(run.pageShown());
    EXPECT_EQ(run.screenText(), browse);
    EXPECT_TRUE(run.files().isOpen(1));
    // The search goes on from the verse it showed, and t still saves every verse.
    run.press(" ");
    EXPECT_EQ(run.shownLines()[run.shownLines().size() - 3], " -JN 1.9    Verset d'AMOUR.");
    run.press("t");
    const std::string notebook = ProgramRun::fileText("lumavers.txt");
    for (const char* verse : {"JN 1.3 ", "JN 1.6 ", "JN 1.9 ", "JN 1.12 ", "JN 2.1 "}) {
        EXPECT_NE(notebook.find(verse), std::string::npos) << verse;
    }
}

}  // namespace
}  // namespace lumavers::test
