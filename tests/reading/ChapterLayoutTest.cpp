#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/ChapterLayout.h"

namespace lumavers {
namespace {

std::vector<std::string> broken(std::string_view text, std::size_t first, std::size_t width) {
    std::vector<std::string> lines;
    for (std::string_view line : breakLines(text, first, width)) lines.emplace_back(line);
    return lines;
}

TEST(ChapterLayoutTest, LinesBreakBetweenWords) {
    struct Case {
        const char* text;
        std::size_t first, width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Car Dieu a tant aimé", 20, 20, {"Car Dieu a tant aimé"}},
        {"Car Dieu a tant aimé le monde", 10, 10, {"Car Dieu a", "tant aimé", "le monde"}},
        // A word that ends right at the width stays on its line.
        {"abcde fghij", 5, 5, {"abcde", "fghij"}},
        // The blanks where a line breaks are left out, however many.
        {"un   deux    trois", 5, 5, {"un", "deux", "trois"}},
        // A word longer than a line is cut where the line ends.
        {"quelconque mot", 4, 4, {"quel", "conq", "ue", "mot"}},
        {"a incompréhensiblement", 6, 6, {"a", "incomp", "réhens", "ibleme", "nt"}},
        // The first line narrower (a verse number before it) pushes its last word down.
        {"Au commencement Dieu", 12, 20, {"Au", "commencement Dieu"}},
        {"Au commencement Dieu", 15, 20, {"Au commencement", "Dieu"}},
        {"", 10, 10, {""}},
        {"   ", 10, 10, {""}},
        {"  tôt", 10, 10, {"tôt"}},
        {"x", 0, 0, {"x"}},
    };
    for (const Case& c : cases) {
        // The cases count bytes as the CP437 text would; é and ô are one byte there.
        std::string text = c.text;
        for (std::string from : {"é", "ô"}) {
            for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), "\x82");
        }
        std::vector<std::string> expected = c.lines;
        for (std::string& line : expected) {
            for (std::string from : {"é", "ô"}) {
                for (std::size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), "\x82");
            }
        }
        EXPECT_EQ(broken(text, c.first, c.width), expected) << c.text << " " << c.first << "/" << c.width;
    }
}

// The rows as text, each span at its column.
std::vector<std::string> rows(const ChapterLines& laid) {
    std::vector<std::string> out;
    for (const LaidLine& line : laid.lines) {
        std::string row;
        for (const LaidSpan& span : line.spans) {
            if (row.size() < static_cast<std::size_t>(span.column - 1)) row.resize(static_cast<std::size_t>(span.column - 1), ' ');
            row.replace(static_cast<std::size_t>(span.column - 1), span.text.size(), span.text);
        }
        out.push_back(row);
    }
    return out;
}

Chapter chapter(std::vector<ChapterVerse> verses) { return Chapter{42, 3, std::move(verses)}; }

TEST(ChapterLayoutTest, EachVerseStartsALineWithItsNumberAndTheTextHangs) {
    const Chapter one = chapter({{9, "Un deux trois."}, {10, "Quatre cinq six sept."}});
    const ChapterLines laid = layChapter({.chapter = &one, .width = 14, .marked = 10});
    EXPECT_EQ(rows(laid), (std::vector<std::string>{" 9 Un deux", "   trois.", "10 Quatre cinq", "   six sept."}));
    EXPECT_EQ(laid.lineOf(10), 2u);
    EXPECT_EQ(laid.lineOf(11), 4u);
    // The marked verse: its number reversed, its text marked.
    EXPECT_EQ(laid.lines[2].spans[0].ink, Ink::Reversed);
    EXPECT_EQ(laid.lines[3].spans[0].ink, Ink::Marked);
    EXPECT_EQ(laid.lines[0].spans[0].ink, Ink::Strong);
    EXPECT_EQ(laid.lines[0].spans[1].ink, Ink::Text);
}

TEST(ChapterLayoutTest, TwoVersionsPairTheirVersesByNumber) {
    // The other lacks verse 2 and has a verse 4 the first lacks.
    const Chapter mine = chapter({{1, "Alpha beta gamma."}, {2, "Deux."}, {3, "Trois."}});
    const Chapter other = chapter({{1, "Un."}, {3, "Tres tres long."}, {4, "Quatre."}});
    const ChapterLines side = layChapter({.chapter = &mine, .other = &other, .pairing = Pairing::SideBySide, .width = 23});
    // Columns of (23 - 2 - 3) / 2 = 9 after the number and a gap of 3, each pair from the same row.
    EXPECT_EQ(rows(side), (std::vector<std::string>{
                              "1 Alpha       Un.",
                              "  beta",
                              "  gamma.",
                              "2 Deux.       -",
                              "3 Trois.      Tres tres",
                              "              long.",
                              "4 -           Quatre.",
                          }));
    EXPECT_EQ(side.otherColumn, 15);
    const ChapterLines stacked = layChapter({.chapter = &mine, .other = &other, .pairing = Pairing::Stacked, .width = 12});
    EXPECT_EQ(rows(stacked), (std::vector<std::string>{
                                 "1 Alpha beta", "  gamma.", "d Un.", "2 Deux.", "d -", "3 Trois.", "d Tres tres",
                                 "  long.", "4 -", "d Quatre.",
                             }));
    // The other version lacking the chapter: a dash for each verse.
    const ChapterLines lacking = layChapter({.chapter = &mine, .pairing = Pairing::SideBySide, .width = 23});
    EXPECT_EQ(rows(lacking)[3], "2 Deux.       -");
}

// The spans of a line as "text/ink" pieces, the blank spans left out.
std::vector<std::string> inked(const LaidLine& line) {
    std::vector<std::string> out;
    for (const LaidSpan& span : line.spans) {
        if (!span.text.empty()) out.push_back(span.text + "/" + std::to_string(static_cast<int>(span.ink)));
    }
    return out;
}

TEST(ChapterLayoutTest, TheWordsASearchFindsStandOutInBothVersions) {
    const Chapter mine = chapter({{1, "Dieu est amour; l'amour couvre tout."}, {2, "Sans le mot."}});
    const Chapter other = chapter({{1, "Amour et paix."}, {2, "Rien."}});
    const Query whole = *parseQuery("\"amour\"", false).query;
    const std::string text = std::to_string(static_cast<int>(Ink::Text)), found = std::to_string(static_cast<int>(Ink::Found));
    const std::string marked = std::to_string(static_cast<int>(Ink::Marked));
    const ChapterLines side =
        layChapter({.chapter = &mine, .other = &other, .pairing = Pairing::SideBySide, .width = 43, .marked = 1, .found = &whole});
    // Columns of 19: the verse broken, each found word in its own span, the
    // marked verse's ink around them, on every line it falls on.
    const std::string reversed = std::to_string(static_cast<int>(Ink::Reversed));
    EXPECT_EQ(inked(side.lines[0]), (std::vector<std::string>{"1/" + reversed, "Dieu est /" + marked, "amour/" + found,
                                                             ";/" + marked, "Amour/" + found, " et paix./" + marked}));
    EXPECT_EQ(inked(side.lines[1]), (std::vector<std::string>{"l'/" + marked, "amour/" + found, " couvre/" + marked}));
    EXPECT_EQ(inked(side.lines[2]), (std::vector<std::string>{"tout./" + marked}));
    EXPECT_EQ(inked(side.lines[3]), (std::vector<std::string>{"2/" + std::to_string(static_cast<int>(Ink::Strong)),
                                                             "Sans le mot./" + text, "Rien./" + text}));
    // Without a query, nothing stands out.
    const ChapterLines plain = layChapter({.chapter = &mine, .width = 80});
    EXPECT_EQ(inked(plain.lines[0])[1], "Dieu est amour; l'amour couvre tout./" + text);
}

}  // namespace
}  // namespace lumavers
