// Any bytes as USFM through lumavers-import's reader: markers cut short,
// notes never closed, attributes with no end, numbers out of range. Every
// verse must come out folded, with no backslash of a marker left in it, and
// numbered from 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "import/OsisText.h"
#include "import/UsfmText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumavers;
    const std::string_view usfm(reinterpret_cast<const char*>(data), size);
    import::Bible bible;
    std::vector<import::UsfmBook> books;
    import::readUsfm(usfm, bible, books);
    for (const auto& book : bible.books) {
        for (const auto& verse : book) {
            fuzz::require(verse.chapter > 0 && verse.verse > 0, "a verse numbered 0");
            fuzz::require(!verse.text.empty(), "an empty verse written");
            fuzz::require(import::tidyText(verse.text) == verse.text, "a verse not folded");
            fuzz::require(verse.text.find('\\') == std::string::npos, "a backslash in a verse");
        }
    }
    return 0;
}
