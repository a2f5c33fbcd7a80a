/*
 * Checks how terminal input becomes the key strings that the rest of the program reads. Bytes go
 * one at a time through Utf8Decoder, which yields a character once it is complete; keyForCharacter
 * then turns it into a one-byte CP437 key, or an empty string when it is to be dropped. Keys that
 * are not characters take another way, through keyForExtended, and become two bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Console.h"
#include "console/KeyDecoder.h"

namespace lumavers {
namespace {

TEST(KeyDecoderTest, TypedCharactersBecomeTheirKeyStrings) {
    struct Case {
        const char* name;
        char32_t typed;
        std::string key;
    };
    // An empty key means that the character is dropped. Both CR and LF must give "\r", and both 8
    // and 127 "\b", so that a reader of keys has one form of each to test for.
    const Case cases[] = {
        {"e acute", U'é', "\x82"},
        {"capital e acute", U'É', "\x90"},
        {"c cedilla", U'ç', "\x87"},
        {"u diaeresis", U'ü', "\x81"},
        {"no-break space", U'\u00A0', "\xFF"},
        {"plain letter", U'a', "a"},
        {"space", U' ', " "},
        {"Enter as CR", 13, "\r"},
        {"Enter as LF", 10, "\r"},
        {"Backspace as BS", 8, "\b"},
        {"Backspace as DEL", 127, "\b"},
        {"Esc", 27, "\x1b"},
        {"Tab stays", 9, "\t"},
        {"Ctrl-@ dropped", 0, ""},
        // Graphic symbols that CP437 keeps in the control positions would read
        // as control keys if typed: the heart as Ctrl-C, the arrow as Esc.
        {"heart dropped", U'♥', ""},
        {"left arrow is not Esc", U'←', ""},
        {"inverse bullet is not Backspace", U'◘', ""},
        {"house is not Backspace", U'⌂', ""},
        {"Chinese character dropped", U'中', ""},
        {"C1 control dropped", 0x85, ""},
        {"emoji dropped", 0x1F600, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(keyForCharacter(c.typed), c.key) << c.name;
}

// Each call has a fresh decoder, so no half-read sequence passes from one case to the next. The
// cast matters where char is signed: the byte C3 would otherwise arrive as a negative number.
std::vector<char32_t> decodeBytes(const std::string& bytes) {
    Utf8Decoder decoder;
    std::vector<char32_t> out;
    for (char b : bytes) {
        if (auto c = decoder.feed(static_cast<unsigned char>(b))) out.push_back(*c);
    }
    return out;
}

TEST(KeyDecoderTest, Utf8BytesArrivingOneAtATime) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> characters;
    };
    // C3 A9 gives 3 * 64 + 41 = 233, which is é. A broken sequence yields nothing, but the byte
    // that cuts it is read anew: after E2 82, the bytes C3 A9 still give é. Literals such as
    // "\xC3" "a" are split because the a would otherwise be read as a hexadecimal digit.
    const Case cases[] = {
        {"ASCII", "ab", {U'a', U'b'}},
        {"two-byte character", "\xC3\xA9", {U'é'}},
        {"three-byte character", "\xE2\x99\xA5", {U'♥'}},
        {"four-byte character", "\xF0\x9F\x98\x80", {0x1F600}},
        {"characters in a row", "\xC3\xA9t\xC3\xA9", {U'é', U't', U'é'}},
        {"stray continuation byte", "\xA9" "a", {U'a'}},
        {"sequence cut by ASCII", "\xC3" "a", {U'a'}},
        {"sequence cut by a new lead byte", "\xE2\x82\xC3\xA9", {U'é'}},
        {"Latin-1 e acute", "\xE9x", {U'x'}},
        {"overlong two-byte slash", "\xC0\xAF", {}},
        {"overlong three-byte slash", "\xE0\x80\xAF", {}},
        {"surrogate", "\xED\xA0\x80", {}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {}},
        {"invalid byte", "\xFF" "b", {U'b'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeBytes(c.bytes), c.characters) << c.name;
}

TEST(KeyDecoderTest, ExtendedKeysAreNulAndTheScanCodeTheLineEditorExpects) {
    struct Case {
        ExtendedKey key;
        char scanCode;
    };
    // 133 and 134 do not fit a signed char, and braces refuse a narrowing conversion, hence the
    // casts; 68 fits as it is.
    const Case cases[] = {
        {ExtendedKey::Home, kScanHome},   {ExtendedKey::Left, kScanLeft},
        {ExtendedKey::Right, kScanRight}, {ExtendedKey::End, kScanEnd},
        {ExtendedKey::Delete, kScanDelete},
        // The function keys are not in one run: F11 and F12 come long after F10.
        {ExtendedKey::F10, 68},           {ExtendedKey::F11, static_cast<char>(133)},
        {ExtendedKey::F12, static_cast<char>(134)},
    };
    for (const Case& c : cases) {
        const std::string key = keyForExtended(c.key);
        // Fatal, since the two lines below index into the key.
        ASSERT_EQ(key.size(), 2u);
        EXPECT_EQ(key[0], kExtended);
        EXPECT_EQ(key[1], c.scanCode) << static_cast<int>(c.key);
    }
}

}  // namespace
}  // namespace lumavers
