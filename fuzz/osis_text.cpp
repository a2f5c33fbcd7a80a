// Any bytes as the OSIS text of a verse, through lumavers-import's converter:
// unclosed tags, stray entities, malformed UTF-8, milestones that never end.
// The text must come out folded (tidying it changes nothing: no blank at
// either end, no two blanks, nothing invisible), and its CP437 form must hold
// no control byte that would break a book file's lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "import/OsisText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumavers;
    const std::string_view osis(reinterpret_cast<const char*>(data), size);
    const std::string text = import::osisToText(osis);
    fuzz::require(import::tidyText(text) == text, "the text is not folded");
    std::size_t replaced = 0;
    const std::string cp437 = import::toCp437Text(text, replaced);
    for (const char c : cp437) {
        const auto b = static_cast<unsigned char>(c);
        fuzz::require(b >= 0x20 && b != 0x7F, "a control byte in the CP437 text");
    }
    return 0;
}
