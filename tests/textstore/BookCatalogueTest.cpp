/*
 * Pins the spelling and order of the catalogue's items and the one cursor that contains() and
 * nextItem() share: a lookup that succeeds also moves the place from which the walk goes on.
 */
#include <gtest/gtest.h>

#include <string>

#include "textstore/BookCatalogue.h"

namespace lumavers {
namespace {

TEST(BookCatalogueTest, Contains) {
    const std::pair<const char*, bool> cases[] = {
        {"jn", true}, {"mi", true}, {"ge", true}, {"ap", true}, {"bi", true}, {"at", true}, {"nt", true},
        {"JN", false}, {" mi", false}, {"mi ", false}, {"eof", false}, {"", false}, {"jean", false},
    };
    BookCatalogue catalogue;
    for (const auto& [text, expected] : cases) EXPECT_EQ(catalogue.contains(text), expected) << '"' << text << '"';
}

TEST(BookCatalogueTest, WalkMeetsTheBooksInOrder) {
    BookCatalogue catalogue;
    catalogue.restart();
    int books = 0;
    // "bi" is the item right after the books, so the loop stops before counting it and 66 remain;
    // 39 and 40 are the two sides of the turn from "mal" to "mt".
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
