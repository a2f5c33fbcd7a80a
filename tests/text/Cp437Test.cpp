#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Cp437.h"

namespace lumavers {
namespace {

TEST(Cp437Test, LiteralAndTablesAgree) {
    EXPECT_EQ("é"_cp437, "\x82");
    EXPECT_EQ("É"_cp437, "\x90");
    EXPECT_EQ("*♥*"_cp437, "*\x03*");
    EXPECT_EQ("╔═╗║╚╝╠╣╤╧│"_cp437, "\xC9\xCD\xBB\xBA\xC8\xBC\xCC\xB9\xD1\xCF\xB3");
    EXPECT_EQ(cp437ToUtf8("\x03\x82\xC9"), "♥é╔");
    EXPECT_EQ(utf8ToCp437("Jésus œ 中"), "J\x82sus oe ?");
    // Overlong forms and surrogates are no characters: a '?' for each byte.
    EXPECT_EQ(utf8ToCp437("a\xC1\x81" "b"), "a??b");
    EXPECT_EQ(utf8ToCp437("\xE0\x80\xA9"), "???");
    EXPECT_EQ(utf8ToCp437("\xED\xA0\x80"), "???");
    EXPECT_EQ(utf8ToCp437("\xC3"), "?");
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        if (b == '\r' || b == '\n') continue;
        EXPECT_EQ(utf8ToCp437(cp437ToUtf8(byte)), b == 0 ? " " : byte) << b;
    }
}

// Text made of lines as the notebook converts it, one byte at a time.
std::string linesToUtf8ByteByByte(std::string_view cp437) {
    std::string out;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        if (cp437[i] == '\r' && i + 1 < cp437.size() && cp437[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else {
            appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(cp437[i])]);
        }
    }
    return out;
}

// The first byte that ends a run, at every place of texts long enough for the
// blocks of 32 and 16 bytes and the last bytes behind them, each held in a
// buffer of its exact size so that a sanitized build sees a read past its
// end. The conversion of notebook lines copies such runs whole.
TEST(Cp437Test, RunsOfAsciiEndAtTheirFirstOtherByte) {
    struct Case {
        const char* name;
        char stop;         // a byte that ends the run
        bool endsAscii;    // whether it also ends firstNonAscii's
    };
    const Case cases[] = {
        {"a byte of 0x80", '\x80', true},
        {"a byte of 0xFF", '\xFF', true},
        {"a CP437 letter", '\x82', true},
        {"DEL", '\x7F', false},
        {"a control byte", '\x1F', false},
        {"a CR", '\r', false},
        {"NUL", '\0', false},
    };
    for (const Case& c : cases) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                                       std::size_t{20}, std::size_t{33}, std::size_t{47}, std::size_t{70}}) {
            std::string base;
            for (std::size_t i = 0; i < size; ++i) base += static_cast<char>(0x20 + (i * 7) % 95);  // ' ' to '~'
            const std::vector<char> plain(base.begin(), base.end());
            EXPECT_EQ(firstNonAscii({plain.data(), plain.size()}), size) << c.name << ", none in " << size;
            EXPECT_EQ(printableAsciiRun({plain.data(), plain.size()}), size) << c.name << ", none in " << size;
            for (std::size_t at = 0; at < size; ++at) {
                std::string text = base;
                text[at] = c.stop;
                if (at + 1 < size) text[size - 1] = '\x80';  // a later one changes nothing
                const std::vector<char> bytes(text.begin(), text.end());
                const std::string_view view(bytes.data(), bytes.size());
                EXPECT_EQ(printableAsciiRun(view), at) << c.name << " at " << at << " of " << size;
                const std::size_t nonAscii = c.endsAscii ? at : at + 1 < size ? size - 1 : size;
                EXPECT_EQ(firstNonAscii(view), nonAscii)
                    << c.name << " at " << at << " of " << size;
                EXPECT_EQ(cp437LinesToUtf8(view), linesToUtf8ByteByByte(text)) << c.name << " at " << at << " of " << size;
                if (at + 2 < size) {
                    text[at + 1] = '\n';  // a line end, if the byte before is a CR
                    const std::vector<char> ended(text.begin(), text.end());
                    EXPECT_EQ(cp437LinesToUtf8({ended.data(), ended.size()}), linesToUtf8ByteByByte(text))
                        << c.name << " at " << at << " of " << size << ", a LF behind it";
                }
            }
        }
    }
}

TEST(Cp437Test, CharactersCp437LacksTakeTheirStandIn) {
    struct Case {
        char32_t character;
        std::string cp437;  // what appendCp437 appends
        bool appended;
    };
    const Case cases[] = {
        {U'é', "\x82", true},      {U'«', "\xAE", true},  {U'»', "\xAF", true},
        {U'\u00A0', "\xFF", true}, {U'œ', "oe", true},     {U'Œ', "OE", true},
        {U'À', "A", true},         {U'Ê', "E", true},      {U'Ÿ', "Y", true},
        {U'’', "'", true},         {U'“', "\"", true},     {U'—', "-", true},
        {U'–', "-", true},         {U'…', "...", true},    {U'ł', "l", true},
        {U'ẽ', "e", true},         {U'中', "", false},     {U'♥', "", false},
        {U'¶', "", false},         {U'a', "a", true},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        EXPECT_EQ(appendCp437(out, c.character), c.appended) << static_cast<unsigned>(c.character);
        EXPECT_EQ(out, "x" + c.cp437) << static_cast<unsigned>(c.character);
    }
}

// Typed, a sign whose stand-in is letters counts as missing; a letter keeps
// its stand-in, and every other character is as appendCp437 has it.
TEST(Cp437Test, ATypedSignSpeltInLettersHasNoStandIn) {
    struct Case {
        char32_t character;
        std::string cp437;  // what appendTypedCp437 appends
        bool appended;
    };
    const Case cases[] = {
        {U'€', "", false}, {U'™', "", false},    {U'©', "", false},   {U'®', "", false},
        {U'×', "", false}, {U'œ', "oe", true},   {U'Œ', "OE", true},  {U'Þ', "Th", true},
        {U'ș', "s", true}, {U'’', "'", true},    {U'…', "...", true}, {U'¾', "3/4", true},
        {U'é', "\x82", true}, {U'÷', "\xF6", true}, {U'中', "", false}, {U'♥', "", false},
        {U'a', "a", true},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        EXPECT_EQ(appendTypedCp437(out, c.character), c.appended) << static_cast<unsigned>(c.character);
        EXPECT_EQ(out, "x" + c.cp437) << static_cast<unsigned>(c.character);
    }
}

}  // namespace
}  // namespace lumavers
