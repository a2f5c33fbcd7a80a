// Every reader of lumavers-import takes time in proportion to its input: the
// shapes that made a converter read its input again and again (a '<' that
// opens no tag, a '&' with no ';', closing tags of elements never opened,
// and their likes in USFM and XML), a megabyte of each. The budget, a hundred
// times what folding the same input takes here and now (a pass that is
// linear for sure) and at least a few seconds, is far above what a linear
// reading takes and far below what a quadratic one did (19 s for 2 MB of
// '<' in a release build): it catches the fault, it measures nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "import/Bible.h"
#include "import/OsisText.h"
#include "import/UsfmText.h"
#include "import/XmlBible.h"

namespace lumavers::import {
namespace {

constexpr std::size_t kSize = 1 << 20;
constexpr auto kLeastBudget = std::chrono::seconds(3);

std::string repeated(std::string_view piece, std::size_t size = kSize) {
    std::string out;
    out.reserve(size + piece.size());
    while (out.size() < size) out += piece;
    return out;
}

void readOsis(const std::string& text) { osisToText(text); }

void readUsfmText(const std::string& text) {
    Bible bible;
    std::vector<UsfmBook> books;
    readUsfm("\\id GEN\n\\c 1\n\\v 1 " + text, bible, books);
}

// The XML documents are well-formed, so that each is read to its end: one
// refused part way would be timed on a part of itself.
void readXml(const std::string& text) {
    Bible bible;
    std::string format;
    EXPECT_EQ(readXmlBible(text, bible, format), "");
}

// depth elements, each inside the one before.
std::string nested(std::string_view open, std::string_view close, std::size_t depth) {
    return repeated(open, depth * open.size()) + repeated(close, depth * close.size());
}

std::string zefaniaVerse(const std::string& inside) {
    return "<XMLBIBLE><BIBLEBOOK bnumber=\"1\"><CHAPTER cnumber=\"1\"><VERS vnumber=\"1\">" + inside +
           "</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>";
}

std::string osisVerse(const std::string& inside) {
    return "<osis><osisText><div type=\"book\"><verse osisID=\"Gen.1.1\">" + inside + "</verse></div></osisText></osis>";
}

struct Case {
    const char* what;
    std::function<void(const std::string&)> read;
    std::string input;
};

TEST(ReaderSizeTest, EachReaderIsLinearOnHostileShapes) {
    const std::size_t nesting = kSize / 8;
    const Case cases[] = {
        {"OSIS: '<' that opens no tag", readOsis, repeated("<")},
        {"OSIS: '&' with no ';'", readOsis, repeated("&")},
        {"OSIS: closing tags of elements never opened", readOsis, repeated("<a>", kSize / 2) + repeated("</b>", kSize / 2)},
        {"OSIS: '&amp;' then '#' with no ';'", readOsis, repeated("&amp;#")},
        {"USFM: lone backslashes", readUsfmText, repeated("\\")},
        {"USFM: styles opened and never closed, then closing markers", readUsfmText,
         repeated("\\+w ", kSize / 2) + repeated("\\x*", kSize / 2)},
        {"USFM: attributes with no end", readUsfmText, "\\w a" + repeated("|")},
        {"USFM: a note never closed", readUsfmText, "\\f + " + repeated("\\fr 1 \\ft ")},
        {"USFM: verses of one number", readUsfmText, repeated("\\v 1 a ")},
        {"Zefania: nested Strong's elements", readXml, zefaniaVerse(nested("<gr>", "</gr>", nesting))},
        {"Zefania: notes in a verse", readXml, zefaniaVerse(repeated("<NOTE>n</NOTE>"))},
        {"OSIS file: '<' in a verse", readXml, osisVerse(repeated("&lt;"))},
        {"OSIS file: nested elements in a verse", readXml, osisVerse(nested("<hi>", "</hi>", nesting))},
        {"OSIS file: canonical titles between verses", readXml,
         "<osis><osisText>" + repeated("<title canonical=\"true\">t</title>") + "<verse osisID=\"Gen.1.1\">v</verse></osisText></osis>"},
    };
    using std::chrono::milliseconds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto start = std::chrono::steady_clock::now();
        const std::string folded = tidyText(c.input);
        const auto linear = std::chrono::steady_clock::now() - start;
        start = std::chrono::steady_clock::now();
        c.read(c.input);
        const auto took = std::chrono::steady_clock::now() - start;
        const auto budget = std::max<std::chrono::steady_clock::duration>(kLeastBudget, linear * 100);
        EXPECT_LT(took, budget) << c.what << ": " << std::chrono::duration_cast<milliseconds>(took).count()
                                << " ms, folding " << std::chrono::duration_cast<milliseconds>(linear).count() << " ms";
    }
}

}  // namespace
}  // namespace lumavers::import
