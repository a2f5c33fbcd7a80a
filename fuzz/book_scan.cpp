// A book file of any bytes (NUL bytes, lone CRs, control codes, no end line,
// lines of a megabyte) searched by the whole program: a word search in the
// book alone or in the New Testament, with a save of one verse or of all of
// them, or a reference lookup and its browsing. The program runs on a
// terminal whose keys are a fixed script, in a folder of its own. An error
// screen is a fine outcome; a crash, a hang or undefined behaviour is not.
//
// Input: one byte of choices (see Choice), the typed words up to a line feed,
// then the bytes of the book file s-jn.txt.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "AbsolutePaths.h"
#include "FuzzCheck.h"
#include "app/ProgramLoop.h"
#include "console/Console.h"
#include "files/TextFile.h"
#include "support/ScriptedTerminal.h"
#include "textstore/BookCatalogue.h"

using namespace lumavers;

namespace {

enum Choice : std::uint8_t {
    kReference = 1,     // a reference search instead of a word search
    kNewTestament = 2,  // the word search covers "nt", not "jn" alone
    kSaveAll = 4,       // key t at the first verse found
    kCancel = 16,       // Esc typed while the scan runs
};
// All five high bits: the book's first line is repeated past a megabyte. Rare,
// as such a run takes the time of hundreds of others.
constexpr std::uint8_t kMegabyte = 0xF8;

void writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fuzz::require(static_cast<bool>(out), "the fixture file is written");
}

// A folder of its own, with a short book for every other book of the New
// Testament.
void enterFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "lumavers-fuzz-XXXXXX").string();
    fuzz::require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    std::filesystem::current_path(pattern);
    for (std::size_t i = 39; i < BookCatalogue::kBooks; ++i) {
        const std::string book(BookCatalogue::kItems[i]);
        if (book != "jn") writeFile("s-" + book + ".txt", "1.1    Que la paix soit avec vous.\r\neof\r\n");
    }
    std::atexit([] {
        std::error_code ec;
        const auto folder = std::filesystem::current_path(ec);
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(folder, ec);
    });
}

}  // namespace

// The run changes its working folder (the program's files are in it):
// relative paths given to libFuzzer would lead elsewhere afterwards.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::makePathsAbsolute(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    enterFolder();
    const std::uint8_t choice = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t lf = rest.find('\n');
    const std::string_view words = rest.substr(0, lf);
    std::string book(lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1));
    if ((choice & kMegabyte) == kMegabyte) {
        const std::string first = book.substr(0, book.find('\n'));
        std::string line = first.empty() ? std::string("1.1 a") : first;
        while (line.size() < (1u << 20)) line += first.empty() ? std::string(" a") : first;
        book = line + book.substr(first.size());
    }
    writeFile("s-jn.txt", book);
    for (const char* scratch : {"lumavers.txt", "bibtempo.txt", "bibtemp2.txt"}) std::remove(scratch);

    // Keys from a script; a wait with none left ends the run. While the
    // program works, Esc may be typed once, at a chosen poll. The editor is
    // never started.
    test::ScriptedTerminal terminal;
    terminal.endWhenEmpty();
    if (choice & kCancel) terminal.keyAtPoll("\x1b", 1 + static_cast<long>(size % 64));
    terminal.type("n s");  // colours off, past the welcome, first version
    if (choice & kReference) {
        terminal.push("r");
        terminal.type("jn ");
        terminal.type(words);
        terminal.push("\r");
        terminal.push("e");
        for (int n = 0; n < 40; ++n) terminal.push(n % 8 == 7 ? "e" : " ");
    } else {
        terminal.push("m");
        terminal.type(choice & kNewTestament ? "nt\r" : "jn\r");
        terminal.type(words);
        terminal.push("\r");
        if (choice & kSaveAll) {
            terminal.push("t");
        } else {
            for (int n = 0; n < 40; ++n) terminal.push(n % 8 == 0 ? "e" : " ");
        }
    }

    Console console(terminal);
    TextFiles files;
    try {
        runProgram(console, files);
    } catch (const test::ScriptEnded&) {
    }
    return 0;
}
