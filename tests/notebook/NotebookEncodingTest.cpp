#include "notebook/NotebookEncoding.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "support/TempFolder.h"
#include "text/Cp437.h"

namespace lumavers {
namespace {

using test::TempFolder;

constexpr const char* kNotes = "notes.txt";

// The rule read straight from its words: CP437 only with a byte of 0x80 or
// more and no valid sequence of two bytes or more; a sequence cut by the end
// of the file counts as neither.
bool utf8ByTheRule(std::string_view text) {
    bool high = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x80) continue;
        char32_t c;
        const int length = decodeUtf8At(text, i, c);
        if (length > 1) return true;
        if (length < 0) break;
        high = true;
    }
    return !high;
}

FileIdentity identityOf(const char* name) {
    struct stat info {};
    if (::stat(name, &info) != 0) return {};
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size)};
}

// CP437 text of the kind that holds no sequence: accented letters (0x80 to
// 0xA5, continuation bytes), box drawing (0xC4, 0xCD: lead bytes) followed by
// a letter or a space, ASCII.
std::string cp437Filler(std::size_t size, std::mt19937& random) {
    static constexpr std::string_view kPieces[] = {"\x82", "\x85", "\x8a", "\x97", "\xc4 ", "\xcd" "a", "et ", "\r\n"};
    std::string text;
    while (text.size() < size) text += kPieces[random() % std::size(kPieces)];
    text.resize(size);
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC2) text.back() = 'x';
    return text;
}

// One valid sequence, or one cut at the very end, put at every place that
// borders a window or a block of the reading, in a CP437 notebook: the
// judgement is the rule's, read whole or a piece at a time.
TEST(NotebookEncodingTest, TheJudgementIsTheRulesWhereverTheSequenceLies) {
    TempFolder folder;
    std::mt19937 random(7);
    constexpr std::size_t kMebibyte = 1 << 20;
    const std::string sequences[] = {"é", "€", "😀"};
    std::size_t places[] = {0, 1, 62, 63, 64, 65, 127, 128, kMebibyte - 3, kMebibyte - 2, kMebibyte - 1, kMebibyte,
                            kMebibyte + 1, kMebibyte + 64};
    for (const std::string& sequence : sequences) {
        for (std::size_t place : places) {
            for (bool cutAtTheEnd : {false, true}) {
                std::string text = cp437Filler(place, random);
                if (cutAtTheEnd) {
                    text += sequence.substr(0, sequence.size() - 1);
                } else {
                    text += sequence + cp437Filler(100, random);
                }
                TempFolder::write(kNotes, text);
                NotebookVerdict whole;
                const std::string what = sequence + " at " + std::to_string(place) + (cutAtTheEnd ? ", cut" : "");
                EXPECT_EQ(judgeNotebook(kNotes, identityOf(kNotes), whole).utf8, utf8ByTheRule(text)) << what;
                // The same bytes appended a piece at a time, judged after each.
                NotebookVerdict growing;
                std::ofstream(kNotes, std::ios::binary | std::ios::trunc).flush();
                for (std::size_t at = 0; at < text.size();) {
                    const std::size_t piece = std::min<std::size_t>(text.size() - at, 1 + random() % (kMebibyte / 3));
                    std::ofstream(kNotes, std::ios::binary | std::ios::app) << text.substr(at, piece);
                    at += piece;
                    ASSERT_EQ(judgeNotebook(kNotes, identityOf(kNotes), growing).utf8, utf8ByTheRule(text.substr(0, at)))
                        << what << ", appended up to " << at;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumavers
