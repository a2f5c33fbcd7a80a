// The block scan of a book file against a plain line-by-line read of it: on
// any bytes and any word, by both rules of the word search (the default and
// the accent-blind one), both must find the same lines, in the same order,
// and stop with the same error (or at the same end line).
//
// Input: one byte of padding choice, the word up to a line feed, then the
// bytes of the book. A padding choice other than 0 puts that many short
// lines in front of the book, short of one block by a few bytes, so that the
// book's bytes fall across the end of the first block read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "../tests/search/ScanReference.h"
#include "AbsolutePaths.h"
#include "FuzzCheck.h"
#include "text/Cp437.h"
#include "textstore/WordMatch.h"

using namespace lumavers;

namespace {

constexpr std::size_t kBlock = TextFiles::kBlock;

// A folder of its own for the book file, removed when the run ends.
void enterOwnFolder() {
    static bool entered = false;
    if (entered) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "lumavers-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::current_path(pattern);
    entered = true;
    std::atexit([] {
        std::error_code ec;
        const auto folder = std::filesystem::current_path(ec);
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(folder, ec);
    });
}

}  // namespace

// The run changes its working folder: relative paths given to libFuzzer (a
// corpus, a findings folder) would lead elsewhere afterwards.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::makePathsAbsolute(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    enterOwnFolder();
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t wordEnd = input.find('\n');
    if (wordEnd == 0 || wordEnd == std::string_view::npos || wordEnd > 200) return 0;
    const std::string_view typed = input.substr(0, wordEnd);

    std::string book;
    if (data[0] != 0) {
        const std::size_t padding = kBlock - data[0];
        while (book.size() + 2 <= padding) book += "p\n";
        if (book.size() < padding) book += '\n';
    }
    book += input.substr(wordEnd + 1);
    {
        std::ofstream out("s-jn.txt", std::ios::binary | std::ios::trunc);
        out << book;
    }
    for (const WordMatch match : {WordMatch::Default, WordMatch::AccentBlind}) {
        const std::string word = folded(typed, match);
        const scanref::Outcome expected = scanref::lineByLine("s-jn.txt", word, match);
        const scanref::Outcome got = scanref::inBlocks("s-jn.txt", word, match);
        fuzz::require(got.error == expected.error, "the block scan stops with another error");
        fuzz::require(got.found == expected.found, "the block scan finds other lines");
    }
    return 0;
}
