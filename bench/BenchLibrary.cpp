/*
 * Lays out a benchmark's folders on construction and removes them on destruction. The constructor
 * notes the current folder, then setUp() finds or writes the library, links each book into the
 * work folder and enters it. Its first failure ends the setup and comes back as text; an empty
 * string means success.
 */
#include "BenchLibrary.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "support/samples/SampleLibrary.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::bench {

namespace {

namespace fs = std::filesystem;

fs::path makeTemporaryFolder(const char* tag) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / tag).string() + ".XXXXXX";
    // mkdtemp fills in the X's within pattern itself, so pattern then names the folder just made.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// The last line before "eof" that looks like a verse, as "abbrev chapter.verse".
std::string lastVerseReference(const fs::path& file, std::string_view abbreviation) {
    std::ifstream in(file, std::ios::binary);
    std::string line, last;
    while (std::getline(in, line)) {
        // Binary reading keeps the CR of a CRLF ending, and "eof\r" would not match the end mark.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "eof") break;
        if (!line.empty() && line[0] >= '1' && line[0] <= '9') last = line;
    }
    // With "ps", a last line starting "150.6 " gives "ps 150.6"; no verse line gives an empty
    // string.
    const std::size_t space = last.find(' ');
    if (space == std::string::npos) return {};
    return std::string(abbreviation) + " " + last.substr(0, space);
}

}  // namespace

BenchLibrary::BenchLibrary() {
    std::error_code ec;
    startFolder_ = fs::current_path(ec);
    failure_ = setUp();
}

BenchLibrary::~BenchLibrary() {
    std::error_code ec;
    if (!startFolder_.empty()) fs::current_path(startFolder_, ec);
    // Removes the links, not the books they point to, so a library named by the user survives.
    if (!made_.empty()) fs::remove_all(made_, ec);
}

std::string BenchLibrary::setUp() {
    made_ = makeTemporaryFolder("lumavers-bench");
    if (made_.empty()) return "cannot make a temporary folder";
    work_ = made_ / "work";
    std::error_code ec;
    fs::create_directory(work_, ec);
    if (ec) return "cannot make " + work_.string();

    if (const char* named = std::getenv("LUMAVERS_BENCH_LIBRARY"); named && *named) {
        // Made absolute because a relative link target would be resolved from the work folder.
        library_ = fs::absolute(named, ec);
    } else {
        library_ = made_ / "library";
        if (std::string failed = samples::writeLibrary(library_, 1); !failed.empty()) return failed;
    }

    std::uintmax_t longest = 0;
    for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
        const std::string name = kPrefix + std::string(BookCatalogue::kItems[book]) + ".txt";
        const fs::path file = library_ / name;
        const std::uintmax_t size = fs::file_size(file, ec);
        if (ec) return "missing book file " + file.string();
        versionBytes_ += size;
        fs::create_symlink(file, work_ / name, ec);
        if (ec) return "cannot link " + file.string() + " into " + work_.string();
        // Sizes 5, 9, 9 read the first two books only: a tie keeps the earlier one.
        if (size > longest) {
            longest = size;
            lastVerse_ = lastVerseReference(file, BookCatalogue::kItems[book]);
        }
    }
    if (lastVerse_.empty()) return "no verse line in the longest book";
    fs::current_path(work_, ec);
    if (ec) return "cannot enter " + work_.string();
    return {};
}

}  // namespace lumavers::bench
