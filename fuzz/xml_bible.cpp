// Any bytes as an OSIS or Zefania file through lumavers-import's XML reader
// (expat, then the verse markup through the OSIS converter): malformed
// documents, verses that never end, milestones without their end, nesting
// deep or crossed. Every verse must come out folded and numbered from 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "import/OsisText.h"
#include "import/XmlBible.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumavers;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    import::Bible bible;
    std::string format;
    // An input may well be refused: the verses read before the fault must hold all the same.
    static_cast<void>(import::readXmlBible(xml, bible, format));
    for (const auto& book : bible.books) {
        for (const auto& verse : book) {
            fuzz::require(verse.chapter > 0 && verse.verse > 0, "a verse numbered 0");
            fuzz::require(!verse.text.empty(), "an empty verse written");
            fuzz::require(import::tidyText(verse.text) == verse.text, "a verse not folded");
        }
    }
    return 0;
}
