/*
 * Checks how typed characters and raw terminal bytes become the program's keys, which are strings:
 * a CP437 byte for a plain key, a NUL and a scan code for an extended one, or a named mark. The
 * first tests take the parts alone: keyForCharacter, Utf8Decoder and keyForExtended. The later
 * ones feed a KeyDecoder byte by byte; it appends finished keys to the caller's list and holds an
 * unfinished sequence until more bytes or expire settle it, or reset drops it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/Console.h"
#include "terminal/KeyDecoder.h"

namespace lumavers {
namespace {

TEST(KeyDecoderTest, TypedCharactersBecomeTheirKeyStrings) {
    struct Case {
        const char* name;
        char32_t typed;
        std::string key;
    };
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
        // Characters CP437 lacks take their stand-in, one key per character.
        {"oe ligature", U'œ', "oe"},
        {"right single quote", U'’', "'"},
        {"A grave", U'À', "A"},
        {"s comma below", U'ș', "s"},
        // A sign spelt in letters would be searched as those letters.
        {"euro sign dropped", U'€', ""},
        {"trade mark dropped", U'™', ""},
    };
    for (const Case& c : cases) EXPECT_EQ(keyForCharacter(c.typed), c.key) << c.name;
}

// Gathers the characters completed along the way. feed answers with at most one per byte, and with
// nothing while a sequence is open or its bytes are invalid; a sequence still open at the end
// leaves no trace in the result.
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
    // Broken input may not swallow the good character behind it: in E2 82 C3 A9, the C3 drops the
    // open sequence and starts é. The refused forms would give numbers if their bits were simply
    // joined: C0 AF gives 2F, the slash, ED A0 80 gives D800, and F4 90 80 80 gives 110000.
    // Literals such as "\xA9" "a" are split because the hex escape would take the letter a as
    // another digit.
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
    // Codes above 127 need the cast: where char is signed, 133 does not fit it and the braces
    // would refuse the narrowing.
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
        // ASSERT ends the test here on a wrong size, so the two bytes below are not read from a
        // shorter string.
        ASSERT_EQ(key.size(), 2u);
        EXPECT_EQ(key[0], kExtended);
        EXPECT_EQ(key[1], c.scanCode) << static_cast<int>(c.key);
    }
}

using Keys = std::vector<std::string>;

const std::string kUnknown(kUnknownKey);
const std::string kStart(kPasteStart);
const std::string kEnd(kPasteEnd);
// Built from a list of two characters, since a string made from a literal would end at the leading
// NUL.
std::string ext(int scanCode) { return {'\0', static_cast<char>(scanCode)}; }

// The keys of a byte stream, the escape delay passing at its end.
Keys keysOf(const std::string& bytes, KeyDecoder::Charset charset = KeyDecoder::Charset::Utf8) {
    // A new decoder for each stream keeps a sequence or paste left open by one case out of the
    // next.
    KeyDecoder decoder(charset);
    Keys keys;
    for (char b : bytes) decoder.feed(static_cast<unsigned char>(b), keys);
    // Without this a lone Esc, or a stream ending in ESC O, would give no key: the decoder cannot
    // tell it from the start of a longer sequence until the delay has passed.
    decoder.expire(keys);
    return keys;
}

TEST(KeyDecoderTest, ByteStreamsGiveTheirKeys) {
    struct Case {
        const char* name;
        std::string bytes;
        Keys keys;
    };
    // Neighbouring cases differ in what follows the Esc. Modifier 2 (Shift) on an arrow gives the
    // plain arrow, while 5 (Ctrl) gives the unknown key. ESC ESC alone is two Esc keys, but ESC
    // ESC [ A is one unknown key. After ESC [ M three raw bytes belong to the mouse report
    // whatever they are, so the 1B among them does not turn the "a" behind it into Alt+a.
    const Case cases[] = {
        {"letters", "jn", {"j", "n"}},
        {"UTF-8 e acute", "\xC3\xA9", {"\x82"}},
        {"oe ligature gives two keys", "c\xC5\x93ur", {"c", "o", "e", "u", "r"}},
        {"apostrophe", "l\xE2\x80\x99" "amour", {"l", "'", "a", "m", "o", "u", "r"}},
        {"no stand-in: dropped", "\xE4\xB8\xAD" "a", {"a"}},
        // Invalid bytes are dropped and the very next key comes through.
        {"Latin-1 e acute", "\xE9jn", {"j", "n"}},
        {"byte ff", "\xFF" "b", {"b"}},
        {"lone continuation byte", "\x80" "c", {"c"}},
        {"lead byte then a plain letter", "\xC3" "a", {"a"}},
        {"lead byte then Enter", "\xE9\r", {"\r"}},
        {"Enter", "\r", {"\r"}},
        {"Backspace as DEL", "\x7F", {"\b"}},
        {"Ctrl-A and Ctrl-W stay", "\x01\x17", {"\x01", "\x17"}},
        {"lone Esc after the delay", "\x1B", {"\x1B"}},
        {"Esc twice", "\x1B\x1B", {"\x1B", "\x1B"}},
        // Keys the program knows.
        {"Up", "\x1B[A", {ext(72)}},
        {"Up, application mode", "\x1BOA", {ext(72)}},
        {"Shift-Left is Left", "\x1B[1;2D", {ext(75)}},
        {"Home, four ways", "\x1B[H\x1B[1~\x1B[7~\x1BOH", {ext(71), ext(71), ext(71), ext(71)}},
        {"End, three ways", "\x1B[F\x1B[4~\x1BOF", {ext(79), ext(79), ext(79)}},
        {"Delete, PgUp, PgDn, Insert", "\x1B[3~\x1B[5~\x1B[6~\x1B[2~", {ext(83), ext(73), ext(81), ext(82)}},
        {"F1, four ways", "\x1BOP\x1B[11~\x1B[[A\x1B[P", {ext(59), ext(59), ext(59), ext(59)}},
        {"F10 to F12", "\x1B[21~\x1B[23~\x1B[24~", {ext(68), ext(133), ext(134)}},
        {"Shift-Tab", "\x1B[Z", {ext(15)}},
        {"keypad Enter and digits, application mode", "\x1BOM\x1BOq\x1BOx", {"\r", "1", "8"}},
        // Alt+key: Esc never comes out of it.
        {"Alt+a", "\x1B" "a", {ext(30)}},
        {"Alt+Q", "\x1BQ", {ext(16)}},
        {"Alt+1", "\x1B" "1", {ext(120)}},
        {"Alt+O then Ctrl-A", "\x1BO\x01", {ext(24), "\x01"}},
        {"Alt+O alone", "\x1BO", {ext(24)}},
        {"Alt+[ alone", "\x1B[", {kUnknown}},
        {"Alt+Enter", "\x1B\r", {kUnknown}},
        {"Alt+Backspace", "\x1B\x7F", {kUnknown}},
        {"Alt+e acute", "\x1B\xC3\xA9x", {kUnknown, "x"}},
        {"Alt+Up", "\x1B\x1B[A", {kUnknown}},
        // Sequences without a key of their own: one key each, whole.
        {"unknown CSI", "\x1B[99;5xa", {kUnknown, "a"}},
        {"Ctrl-Up", "\x1B[1;5A", {kUnknown}},
        {"F13", "\x1B[25~", {kUnknown}},
        {"keypad 5", "\x1B[E", {kUnknown}},
        {"device attributes report", "\x1B[?1;2c", {kUnknown}},
        {"X10 mouse report, raw bytes", "\x1B[M \xFF\x1B" "a", {kUnknown, "a"}},
        {"SGR mouse report", "\x1B[<0;10;5Ma", {kUnknown, "a"}},
        {"sequence cut by a control byte", "\x1B[12\r", {kUnknown, "\r"}},
        {"sequence cut by Esc", "\x1B[1\x1B[B", {kUnknown, ext(80)}},
        // Bracketed paste: the text between its marks, CR LF one line break.
        {"paste", "\x1B[200~ab\r\ncd\ne\x1B[201~", {kStart, "a", "b", "\r", "c", "d", "\r", "e", kEnd}},
        {"paste with Esc and a key sequence", "\x1B[200~\x1B[Aq\x1B[201~", {kStart, ext(72), "q", kEnd}},
        {"end mark without a paste", "\x1B[201~x", {"x"}},
        {"start mark inside a paste", "\x1B[200~\x1B[200~x\x1B[201~", {kStart, "x", kEnd}},
        {"CR LF outside a paste: two Enters", "\r\n", {"\r", "\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(c.bytes), c.keys) << c.name;

    // In this charset E9 is a whole character, é, and gives its key at once; the UTF-8 cases above
    // drop the same byte as a lead byte with nothing valid behind it.
    EXPECT_EQ(keysOf("\xE9t\xE9", KeyDecoder::Charset::Latin1), (Keys{"\x82", "t", "\x82"})) << "Latin-1 locale";
}

TEST(KeyDecoderTest, EscWaitsForTheDelayAndAPasteForItsEnd) {
    KeyDecoder decoder;
    Keys keys;
    decoder.feed(0x1B, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.holding()) << "Esc or the start of a sequence: only time tells";
    // The bytes that complete the sequence settle it without expire: Up comes out and the Esc is
    // never a key.
    decoder.feed('[', keys);
    decoder.feed('A', keys);
    EXPECT_EQ(keys, Keys{ext(72)});
    EXPECT_FALSE(decoder.holding());

    keys.clear();
    // Pasted text is passed on as it arrives, so an open paste is no reason to be holding; the two
    // states are asked for separately.
    for (char b : std::string("\x1B[200~ab")) decoder.feed(static_cast<unsigned char>(b), keys);
    EXPECT_TRUE(decoder.pasting());
    EXPECT_FALSE(decoder.holding());
    // Closing by hand appends the end mark itself, so a reader of the keys still finds an end for
    // the start it was given.
    decoder.endPaste(keys);  // the end mark never came
    EXPECT_EQ(keys, (Keys{kStart, "a", "b", kEnd}));
    EXPECT_FALSE(decoder.pasting());

    keys.clear();
    for (char b : std::string("\x1B[200~a\x1B[1")) decoder.feed(static_cast<unsigned char>(b), keys);
    // Two things are open here, the paste and the partial ESC [ 1. Reset drops both without adding
    // keys, so the list has no end mark, and the b that follows is a plain key, not the last byte
    // of the sequence.
    decoder.reset();
    decoder.feed('b', keys);
    EXPECT_EQ(keys, (Keys{kStart, "a", "b"})) << "after a reset nothing is held, no paste goes on";
    EXPECT_FALSE(decoder.pasting());
}

TEST(KeyDecoderTest, APlainKeyComesOutSoonAfterAnyPrefix) {
    // Each prefix leaves the decoder in a different unfinished state. The runs of 200 bytes check
    // that an overlong sequence cannot hold it for good.
    const std::string prefixes[] = {
        "\x1B", "\x1B[", "\x1B[1;", "\x1BO", "\x1B\x1B", "\x1B\x1B[", "\x1B[M", "\x1B[M ", "\x1B[[",
        "\x1B[" + std::string(200, '1'), "\x1B[<" + std::string(200, ';'), "\xF0\x9F\x98", "\xE9", "\x1B\xF0\x9F",
        "\x1B[200~", "\x1BO" + std::string(200, '2'),
    };
    for (const std::string& prefix : prefixes) {
        KeyDecoder decoder;
        Keys keys;
        for (char b : prefix) decoder.feed(static_cast<unsigned char>(b), keys);
        // Keys the prefix gave by itself, such as the paste start mark, are not what is being
        // looked for.
        keys.clear();
        int fed = 0;
        // An Alt or unknown key does not count, as the plain "z" must come out. The limit of 64
        // lets a decoder that swallows everything fail the check below instead of looping forever.
        while (std::find(keys.begin(), keys.end(), "z") == keys.end() && fed < 64) {
            decoder.feed('z', keys);
            ++fed;
        }
        // The longest wait is after ESC [ M, whose report takes three more bytes: three z are
        // swallowed and the fourth comes out. After ESC alone the first makes Alt+z and the second
        // is plain.
        EXPECT_LE(fed, 4) << "prefix of " << prefix.size() << " bytes: " << testing::PrintToString(prefix);
    }
}

}  // namespace
}  // namespace lumavers
