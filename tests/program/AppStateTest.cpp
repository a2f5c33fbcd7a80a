#include <gtest/gtest.h>

#include <string>

#include "program/AppState.h"

namespace lumavers {
namespace {

// After a failed allocation the reset is what gives the memory back: a
// buffer emptied but keeping its capacity would hold on to it.
TEST(AppStateTest, ResetGivesTheBuffersMemoryBackAndKeepsTheUsersChoices) {
    constexpr std::size_t kBig = 1 << 20;
    AppState s;
    s.colourMode = true;
    s.version.id = VersionId::Second;
    s.wordMatch = WordMatch::AccentBlind;
    for (std::string* buffer : {&s.currentLine, &s.resultBuffer, &s.scan.matchedLine,
                                &s.notebook.scratchLine, &s.reference.refQuery}) {
        buffer->assign(kBig, 'x');
    }
    s.scan.foundCount = 3;
    s.notebook.saving = Saving::WholeSearch;
    s.reference.queryNumber = 4;
    s.reset();
    for (const std::string* buffer : {&s.currentLine, &s.resultBuffer, &s.scan.matchedLine,
                                      &s.notebook.scratchLine, &s.reference.refQuery}) {
        EXPECT_TRUE(buffer->empty());
        EXPECT_LT(buffer->capacity(), kBig);
    }
    EXPECT_EQ(s.scan.foundCount, 0);
    EXPECT_EQ(s.notebook.saving, Saving::None);
    EXPECT_EQ(s.reference.queryNumber, 0);
    EXPECT_TRUE(s.colourMode);
    EXPECT_EQ(s.version.id, VersionId::Second);
    EXPECT_EQ(s.wordMatch, WordMatch::AccentBlind);
}

}  // namespace
}  // namespace lumavers
