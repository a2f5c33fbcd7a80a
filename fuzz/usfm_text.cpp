// Any bytes as USFM through lumavers-import's reader: markers cut short,
// notes never closed, attributes with no end, numbers out of range. Every
// verse must come out folded, with no backslash of a marker left in it, and
// numbered from 1; and the same verses must come out of the text handed over
// in blocks of a few bytes, which end anywhere.
#include <cstddef>
#include <algorithm>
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
    import::Bible inBlocks;
    std::vector<import::UsfmBook> blockBooks;
    const std::size_t blockSize = 1 + (usfm.empty() ? 0 : static_cast<unsigned char>(usfm.back()) % 13);
    std::size_t at = 0;
    import::readUsfm(
        [&]() -> std::string_view {
            const std::string_view block = usfm.substr(std::min(at, usfm.size()), blockSize);
            at += blockSize;
            return block;
        },
        inBlocks, blockBooks);
    fuzz::require(blockBooks.size() == books.size(), "other books read in blocks");
    for (std::size_t b = 0; b < bible.books.size(); ++b) {
        fuzz::require(inBlocks.books[b].size() == bible.books[b].size(), "other verses read in blocks");
        for (std::size_t v = 0; v < bible.books[b].size(); ++v) {
            fuzz::require(inBlocks.books[b][v].text == bible.books[b][v].text, "another verse text read in blocks");
        }
    }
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
