// Any byte stream from a terminal keyboard: the decoder gives well-formed key
// strings, keeps the paste marks paired, and never holds up the keyboard:
// after any prefix a plain key comes out within a bounded number of bytes.
//
// The first byte chooses the settings: bit 0 the Latin-1 charset, bits 1-6
// after how many bytes the escape delay passes (0: never).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "terminal/KeyDecoder.h"

using namespace lumavers;
using fuzz::require;

namespace {

bool wellFormed(const std::string& key) {
    if (key.size() == 1) return key[0] != '\0';
    return key.size() == 2 && key[0] == '\0';
}

// Bytes of `plain` fed one by one until its key comes out; how many it took.
int bytesUntil(KeyDecoder decoder, unsigned char plain, int limit) {
    std::vector<std::string> keys;
    for (int fed = 1; fed <= limit; ++fed) {
        decoder.feed(plain, keys);
        for (const std::string& key : keys) {
            if (key == std::string(1, static_cast<char>(plain))) return fed;
        }
    }
    return limit + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto charset = (data[0] & 1) != 0 ? KeyDecoder::Charset::Latin1 : KeyDecoder::Charset::Utf8;
    const std::size_t expireEvery = (data[0] >> 1) & 0x3F;
    KeyDecoder decoder(charset);
    std::vector<std::string> keys;
    bool pasting = false;
    const auto check = [&] {
        for (const std::string& key : keys) {
            require(wellFormed(key), "a key is one character or NUL and a scan code");
            if (key == kPasteStart) {
                require(!pasting, "a paste starts only outside a paste");
                pasting = true;
            } else if (key == kPasteEnd) {
                require(pasting, "a paste ends only inside a paste");
                pasting = false;
            }
        }
        require(pasting == decoder.pasting(), "the marks given say whether a paste goes on");
        keys.clear();
    };
    for (std::size_t i = 1; i < size; ++i) {
        decoder.feed(data[i], keys);
        // What was held (two Esc at most) and a character's stand-in ("(c)"
        // for ©: three keys at most).
        require(keys.size() <= 5, "one byte gives a few keys at most");
        check();
        if (expireEvery != 0 && i % expireEvery == 0) {
            decoder.expire(keys);
            require(!decoder.holding(), "nothing is held once the escape delay has passed");
            check();
        }
    }
    // Whatever came before, the keyboard answers: a letter within a few bytes,
    // a digit (which a sequence's parameters may take) within a few dozen.
    require(bytesUntil(decoder, 'z', 4) <= 4, "a letter comes out within 4 bytes");
    require(bytesUntil(decoder, '5', 32) <= 32, "a digit comes out within 32 bytes");
    decoder.expire(keys);
    check();
    decoder.feed('z', keys);
    require(keys.size() == 1 && keys[0] == "z", "after the escape delay a letter is that letter at once");
    return 0;
}
