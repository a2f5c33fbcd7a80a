/*
 * Checks the catalogue of book abbreviations and the lookup of what a reader types. A
 * BookCatalogue has one cursor, which restart, nextItem and contains share: a walk gives the 66
 * books, then "bi", "at", "nt" and "eof", and a lookup moves the cursor as well.
 * bookOfAbbreviation is a free function that gives an index into kItems instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "textstore/WordMatch.h"

namespace lumavers {
namespace {

TEST(BookCatalogueTest, Contains) {
    const std::pair<const char*, bool> cases[] = {
        {"jn", true}, {"mi", true}, {"ge", true}, {"ap", true}, {"bi", true}, {"at", true}, {"nt", true},
        {"JN", false}, {" mi", false}, {"mi ", false}, {"eof", false}, {"", false}, {"jean", false},
    };
    // One catalogue serves every case, so contains must find an item wherever the last lookup left
    // the cursor: "ge", the first item, is asked for after "mi".
    BookCatalogue catalogue;
    for (const auto& [text, expected] : cases) EXPECT_EQ(catalogue.contains(text), expected) << '"' << text << '"';
}

TEST(BookCatalogueTest, WalkMeetsTheBooksInOrder) {
    BookCatalogue catalogue;
    catalogue.restart();
    int books = 0;
    // The "bi" that ends the loop is already consumed and not counted, so the walk goes on with
    // "at".
    for (std::string_view item; (item = catalogue.nextItem()) != "bi";) {
        ++books;
        if (books == 39) {
            EXPECT_EQ(item, "mal");
        }
        if (books == 40) {
            EXPECT_EQ(item, "mt");
        }
    }
    EXPECT_EQ(books, 66);
    EXPECT_EQ(catalogue.nextItem(), "at");
    EXPECT_EQ(catalogue.nextItem(), "nt");
    EXPECT_EQ(catalogue.nextItem(), "eof");
}

TEST(BookCatalogueTest, AFoundItemLeavesTheCursorBehindIt) {
    BookCatalogue catalogue;
    ASSERT_TRUE(catalogue.contains("ap"));
    EXPECT_EQ(catalogue.nextItem(), "bi");
}

}  // namespace
}  // namespace lumavers

namespace lumavers {
namespace {

// Every usual abbreviation finds its book as printed, in small letters,
// without its accent and with a blank after a book's number; the
// catalogue's own abbreviations find theirs.
TEST(BookCatalogueTest, TheUsualAbbreviationsFindTheirBooks) {
    // An empty result means that no book was found. The text becomes CP437 before lowerCase sees
    // it: "HÉ" is H and 0x90, then h and 0x82, and finds "he".
    const auto item = [](std::string_view typed) -> std::string {
        const std::optional<std::size_t> book = bookOfAbbreviation(lowerCase(utf8ToCp437(typed)));
        return book ? std::string(BookCatalogue::kItems[*book]) : "";
    };
    for (const UsualAbbreviation& a : kUsualAbbreviations) {
        const std::string printed(a.printed);
        EXPECT_EQ(item(printed), a.item) << printed;
        // folded works on CP437 while item takes UTF-8, hence the conversion there and back.
        EXPECT_EQ(item(cp437ToUtf8(folded(utf8ToCp437(printed), WordMatch::AccentBlind))), a.item) << printed << " without accent";
        if (printed[0] >= '1' && printed[0] <= '3') {
            EXPECT_EQ(item(printed.substr(0, 1) + " " + printed.substr(1)), a.item) << printed;
        }
    }
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) EXPECT_EQ(item(BookCatalogue::kItems[b]), BookCatalogue::kItems[b]);
    const std::pair<const char*, const char*> cases[] = {
        {"RM", "ro"}, {"1 CO", "1co"}, {"hé", "he"}, {"HÉ", "he"}, {"Jude", "jud"}, {"qo", "ec"}, {"es", "es"},
        {"jean", ""}, {"bi", ""}, {"eof", ""}, {" jn", ""}, {"jn ", ""}, {"1  co", ""}, {"r", ""},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(item(typed), expected) << typed;
}

}  // namespace
}  // namespace lumavers
