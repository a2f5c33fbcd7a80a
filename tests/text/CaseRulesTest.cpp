/*
 * Checks that lowerCase and upperCase change ASCII letters alone, leaving digits, punctuation and
 * accented CP437 letters as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {
namespace {

TEST(CaseRulesTest, OnlyAsciiLettersChange) {
    EXPECT_EQ(lowerCase("Q"), "q");
    EXPECT_EQ(lowerCase("JN 3.16"), "jn 3.16");
    EXPECT_EQ(lowerCase("É"_cp437), "É"_cp437);
    EXPECT_EQ(upperCase("jésus"_cp437), "JéSUS"_cp437);
    EXPECT_EQ(upperCase("1jn"), "1JN");
}

}  // namespace
}  // namespace lumavers
