#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScanReference.h"
#include "support/TempFolder.h"
#include "text/Cp437.h"
#include "search/LineScan.h"

namespace lumavers::test {
namespace {

constexpr std::size_t kBlock = TextFiles::kBlock;

// Lines of every length from 1 to 300 bytes, over several blocks, so that
// line ends and the word fall at every place around a block's end. Every
// seventh line holds the word, at its start, middle or end.
std::string linesAcrossBlocks(const std::string& word, const char* lineEnd) {
    std::string bytes;
    for (std::size_t n = 0; bytes.size() < 3 * kBlock + 5000; ++n) {
        std::string line = std::to_string(n % 50 + 1) + "." + std::to_string(n % 30 + 1) + " ";
        line += std::string(n % 300, "abcdefgh ijklmnop"[n % 17]);
        if (n % 7 == 0) {
            const std::size_t at = (n / 7) % 3 == 0 ? line.size() : (n / 7) % 3 == 1 ? line.size() / 2 : 0;
            line.insert(at, (n / 7) % 2 ? word : std::string(1, static_cast<char>(word[0] & ~0x20)) + word.substr(1));
        }
        bytes += line + lineEnd;
    }
    return bytes + "eof" + lineEnd;
}

// The word with each letter that has accented forms in CP437 written in one
// of them, small or capital by turns (eternel: ÉtêrnËl... as far as CP437
// has them), so that only the accent-blind rule finds it.
std::string accented(const std::string& word) {
    const std::map<char, std::string> forms = {
        {'a', utf8ToCp437("àÄâÅáä")}, {'c', utf8ToCp437("çÇ")},  {'e', utf8ToCp437("ÉêèëéÉ")},
        {'i', utf8ToCp437("îïìí")},   {'n', utf8ToCp437("ñÑ")},  {'o', utf8ToCp437("ôÖòóö")},
        {'u', utf8ToCp437("ûÜùúü")},  {'y', utf8ToCp437("ÿ")},
    };
    std::string out = word;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto form = forms.find(out[i]);
        if (form != forms.end()) out[i] = form->second[i % form->second.size()];
    }
    return out;
}

// A line longer than a block, holding the word or not, between short lines.
std::string longLine(const std::string& word, bool holds) {
    std::string bytes = "1.1 un " + word + "\r\n1.2 ";
    bytes += std::string(kBlock * 2 + 333, 'a');
    if (holds) bytes += word;
    bytes += "\r\n1.3 trois " + word + "\r\neof\r\n";
    return bytes;
}

// Lines of about a hundred bytes, numbers and blanks or the given text
// repeated, up to at least size bytes: long stretches where the search looks
// at a few bytes only, or where they are everywhere.
std::string filler(std::size_t size, const char* lineEnd, const std::string& text = "0123456789 ") {
    std::string bytes;
    for (std::size_t n = 1; bytes.size() < size; ++n) {
        bytes += std::to_string(n % 50 + 1) + "." + std::to_string(n % 30 + 1) + " ";
        for (std::size_t i = 0; i < 100 / text.size() + 1; ++i) bytes += text;
        bytes += lineEnd;
    }
    return bytes;
}

// An end line well before the last one, with lines that hold the word behind
// it (which the scan must not take), after long stretches of the given text.
std::string earlyEndLine(const std::string& word, const char* lineEnd, const std::string& text = "0123456789 ") {
    return filler(20000, lineEnd, text) + "1.1 " + word + lineEnd + filler(9000, lineEnd, text) + "eof" + lineEnd +
           filler(9000, lineEnd, text) + "1.2 " + word + lineEnd + "1.3 \xC3\xA9t\xC3\xA9 " + word + lineEnd +
           "eof" + lineEnd;
}

// The block scan against a plain line-by-line read, by both rules, over words
// and books where a fast search could go wrong.
void checkBlockScanOnHardBooks() {
    TempFolder folder;
    const std::vector<std::string> typedWords = {"jn", "a", "x", "coeur", "amour", "\x82t\x82", " de", "eof", "1.1",
                                                 std::string(70, 'a') + "z", "eternel", "\x90ternel", "y", "\x91",
                                                 "ouie"};
    for (const WordMatch match : {WordMatch::Default, WordMatch::AccentBlind}) {
        for (const std::string& typed : typedWords) {
            const std::string word = folded(typed, match);
            const std::vector<std::pair<const char*, std::string>> books = {
                {"CR LF across blocks", linesAcrossBlocks(word, "\r\n")},
                {"accented forms across blocks", linesAcrossBlocks(accented(word), "\r\n")},
                {"capital AE", "1.1 \x92" + word + "\x92\n1.2 \x91" + accented(word) + "\neof\n"},
                {"LF across blocks", linesAcrossBlocks(word, "\n")},
                {"a long line holding it", longLine(word, true)},
                {"a long line without it", longLine(word, false)},
                {"last line without line end", "1.1 " + word + "\r\n1.2 " + word + "\r\neof"},
                {"no end line", "1.1 " + word + "\r\n1.2 " + word + "\r\n"},
                {"no end line, no line end", "1.1 " + word + "\r\n1.2 " + word},
                {"a short line, then a longer one without line end", ";\n1.2 deux " + word + " et plus encore"},
                {"only eof", "eof"},
                {"only eof, CR LF", "eof\r\n"},
                {"empty", ""},
                {"end lines that are not", "EOF " + word + "\neof " + word + "\neo\n" + word + "\n\neof\r\r\neof\n1.9 " + word + "\n"},
                {"end line behind a byte-order mark", "1.1 " + word + "\n\xEF\xBB\xBF" "eof\n1.2 " + word + "\neof\n"},
                {"end line with a soft hyphen", "1.1 " + word + "\ne\xC2\xAD" "of\n1.2 " + word + "\neof\n"},
                {"UTF-8 lines", "1.1 c\xC5\x93ur d'" + word + "\n1.2 \xC3\xA9t\xC3\xA9 " + word + " \xE2\x80\x99\n1.3 c\x9Cur\neof\n"},
                {"CP437 lines", "1.1 \x82t\x82 " + word + "\n1.2 c\xC5ur\xFF\neof\n"},
                {"numbers only", "1.1 \n1.1\n1.1 1.1\n1.1    " + word + "\neof\n"},
                {"NUL and control bytes", std::string("1.1 \0\x1b ", 7) + word + "\r\r\n\0eof\neof\n"},
                {"an end line well before the last", earlyEndLine(word, "\n")},
                {"an end line well before the last, CR LF", earlyEndLine(word, "\r\n")},
                {"an end line well before the last, among the word's first bytes",
                 earlyEndLine(word, "\r\n", word.substr(0, word.size() / 2 + 1) + "9 ")},
                {"an end line well before the last, among its last bytes",
                 earlyEndLine(word, "\n", " 9" + word.substr(word.size() / 2))},
                {"an end line well before the last, nothing between",
                 filler(20000, "\n") + "eof\n" + filler(20000, "\n") + "eof\n"},
                {"an end line in the second block, the word behind it",
                 filler(kBlock + 3000, "\r\n") + "eof\r\n1.1 " + word + "\r\n" + filler(kBlock, "\r\n") + "eof\r\n"},
                {"the last line an end line but one, the word behind it",
                 filler(20000, "\n") + "eof\n1.1 " + word + "\neof\r\r\n"},
                {"an end line, then a last line that is not one",
                 filler(20000, "\n") + "eof\n" + filler(20000, "\n") + "eof\r\r\n"},
                // The pair chosen from the text's first bytes, where half of
                // the word's bytes are everywhere, then the word and its
                // halves across lines.
                {"half of the word everywhere at first",
                 filler(40000, "\n", word.substr(0, (word.size() + 1) / 2) + " ") + "1.1 " + word + "\n1.2 " +
                     word.substr(0, word.size() / 2) + "\n" + word.substr(word.size() / 2) + "\n" +
                     filler(20000, "\r\n", word.substr(word.size() / 2) + " ") + "1.3 " + word + "\neof\n"},
            };
            for (const auto& [name, bytes] : books) {
                TempFolder::write("s-jn.txt", bytes);
                const scanref::Outcome expected = scanref::lineByLine("s-jn.txt", word, match);
                const scanref::Outcome got = scanref::inBlocks("s-jn.txt", word, match);
                const char* rule = match == WordMatch::Default ? "default" : "accent-blind";
                EXPECT_EQ(got.error, expected.error) << name << " [" << word << "] " << rule;
                EXPECT_EQ(got.found, expected.found) << name << " [" << word << "] " << rule;
            }
        }
    }
}

TEST(LineScanTest, TheBlockScanFindsWhatALineByLineReadFinds) { checkBlockScanOnHardBooks(); }

TEST(LineScanTest, TheSearchWithoutAvx2FindsTheSame) {
    if (!lineFinderUsesAvx2) GTEST_SKIP() << "this processor has no AVX2: the test above ran that search";
    lineFinderUsesAvx2 = false;
    checkBlockScanOnHardBooks();
    lineFinderUsesAvx2 = true;
}

TEST(LineScanTest, AQueryOfTwoWordsIsLookedForByItsRarerWord) {
    // The frequent word in every line, the rare one in one line in fifty: in
    // either order, the lines taken are those that may hold both.
    TempFolder folder;
    std::string bytes;
    std::vector<std::string> both;
    for (int n = 1; n <= 3000; ++n) {
        std::string line = "1." + std::to_string(n) + " and the LORD said unto the people";
        if (n % 50 == 0) {
            line += " zzqx";
            both.push_back(line);
        }
        bytes += line + "\r\n";
    }
    both.push_back("eof");
    TempFolder::write("s-jn.txt", bytes + "eof\r\n");
    for (const auto& [word1, word2] : {std::pair{"the", "zzqx"}, std::pair{"zzqx", "the"}}) {
        TextFiles files;
        files.open("s-jn.txt", 1, FileMode::Read);
        const Query query = queryOfWords(word1, word2);
        const LineFinder finder(query);
        BookLines lines(files, 1, finder);
        std::vector<std::string> taken;
        for (std::string_view raw; taken.empty() || taken.back() != "eof";) {
            if (!lines.next(raw)) continue;
            if (raw.ends_with('\r')) raw.remove_suffix(1);
            taken.emplace_back(raw);
        }
        EXPECT_EQ(taken, both) << word1 << "," << word2;
    }
}

TEST(LineScanTest, VerseTextStartsBehindTheNumberAndItsBlanks) {
    struct Case {
        const char* line;
        std::size_t start;
    };
    const Case cases[] = {
        {"3.16    Car Dieu", 8}, {"3.16 Car", 5},  {"3.16\tCar", 5},   {"3.16Car", 4},    {"12.345", 6},
        {"3.16    ", 8},         {"3.", 0},        {"3. Car", 0},      {".16 Car", 0},    {"3 Car", 0},
        {"Car 3.16", 0},         {"", 0},          {" 3.16 Car", 0},   {"3.16.2 Car", 4}, {"eof", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(verseTextStart(c.line), c.start) << "[" << c.line << "]";
}

}  // namespace
}  // namespace lumavers::test
