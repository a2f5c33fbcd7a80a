// lumavers-bench: the program's searches and its screen output, timed through
// the real TextFiles and Console on a terminal that throws the screen away
// and takes its keys from a short script (BenchTerminal.h), so a run times
// the program's own work and nothing else.
//
//   LUMAVERS_BENCH_LIBRARY  folder of book files (default: the sample library)
//   LUMAVERS_BENCH_WORD     the common word of scan/saveall (default: amour)
//
//   lumavers-bench --once=none|saveall [WORD]
//
// runs one whole-Bible search in the current folder, which holds the "s-"
// books, and exits: the search as a whole process, to be timed beside other
// whole processes (bench/compare). none looks for the word found nowhere;
// saveall for WORD (LUMAVERS_BENCH_WORD, amour), every verse saved into
// lumavers.txt. Exit status 3 when the search did not go as asked.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchLibrary.h"
#include "BenchTerminal.h"
#include "console/Keys.h"
#include "notebook/NotebookWriter.h"
#include "program/Program.h"
#include "reading/ReadingView.h"
#include "reference/ReferenceSearch.h"
#include "support/ScriptedTerminal.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "wordsearch/WordSearch.h"

namespace lumavers::bench {

namespace {

// A word no verse holds.
constexpr const char* kAbsentWord = "xqzwv";
// A word no verse holds without accents either, made of the letters that have
// accented forms: the accent-blind line finder's hardest case.
constexpr const char* kAbsentVowels = "uoiaey";

// The program as it stands after the colour question ("non") and the choice
// of the version.
// A wait for a key the script does not have is a broken benchmark (step
// stops it).
struct Session {
    BenchTerminal terminal;
    Console console{terminal};
    TextFiles files;
    Program program{console, files};

    explicit Session(WordMatch match = WordMatch::Default) {
        program.state.wordMatch = match;
        program.state.colourMode = false;
        program.state.version = Version{VersionId::First, kVersionName, {}};
    }
};

// One key per character (text in UTF-8, as the environment gives it; each
// key its CP437 byte, as the terminal's keys come), then Enter.
void typeLine(BenchTerminal& terminal, const std::string& text) {
    terminal.type(utf8ToCp437(text));
    terminal.push("\r");
}

Entry step(Program& program, Entry entry) {
    try {
        switch (entry) {
        case Entry::ScopePromptOnly: return runScopePromptOnly(program);
        case Entry::WordPrompt: return runWordPrompt(program);
        case Entry::WordScan: return runWordScan(program);
        case Entry::WordBrowse: return runWordBrowse(program);
        default:
            std::fprintf(stderr, "lumavers-bench: the search went to an unexpected screen (%d)\n",
                         static_cast<int>(entry));
            std::abort();
        }
    } catch (const ScriptEnded&) {
        std::fputs("lumavers-bench: the program waits for a key the script does not have\n", stderr);
        std::abort();
    }
}

// Types "bi" at the scope prompt and word at the word prompt, then runs the
// screens until the search is back at the word prompt. browseKeys are the keys
// pressed where the search stops at a found verse.
void searchWholeBible(Session& session, const std::string& word, const std::string& browseKeys) {
    typeLine(session.terminal, "bi");
    typeLine(session.terminal, word);
    session.terminal.type(browseKeys);
    Entry entry = step(session.program, Entry::ScopePromptOnly);
    do entry = step(session.program, entry);
    while (entry != Entry::WordPrompt);
}

// The number of verses a whole-Bible search finds, counted where the search
// stops at each of them (the space bar takes it on), outside any timing.
int versesFound(WordMatch match, const std::string& word) {
    Session session(match);
    typeLine(session.terminal, "bi");
    typeLine(session.terminal, word);
    int verses = 0;
    Entry entry = step(session.program, Entry::ScopePromptOnly);
    do {
        if (entry == Entry::WordBrowse) {
            ++verses;
            session.terminal.push(" ");
        }
        entry = step(session.program, entry);
    } while (entry != Entry::WordPrompt);
    return verses;
}

void scanNone(benchmark::State& state, const BenchLibrary& library, WordMatch match, const char* word) {
    state.SetLabel(std::to_string(versesFound(match, word)) + " verses");
    Session session(match);
    for (auto _ : state) {
        searchWholeBible(session, word, "");
        if (session.program.state.scan.foundAny) {
            state.SkipWithError("the absent word was found");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * library.versionBytes()));
}

void scanSaveAll(benchmark::State& state, const BenchLibrary& library, const std::string& word) {
    state.SetLabel(std::to_string(versesFound(WordMatch::Default, word)) + " verses");
    Session session;
    for (auto _ : state) {
        // The notebook of the last round goes away, so that every round writes
        // a fresh one. (Cutting it to nothing instead would make ext4 write
        // it out at its next close, as it does for a file rewritten in place:
        // a cost the program itself, which only appends, never pays.)
        state.PauseTiming();
        std::remove(kNotebookFile);
        state.ResumeTiming();
        searchWholeBible(session, word, "t");
        if (!session.terminal.scriptDone()) {
            state.SkipWithError("the word was not found");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * library.versionBytes()));
}

// The names of the version's 66 book files.
std::vector<std::string> bookNames() {
    std::vector<std::string> names;
    for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
        names.push_back(kPrefix + std::string(BookCatalogue::kItems[book]) + ".txt");
    }
    return names;
}

// The floor a scan cannot go under, once: the book files opened, read whole
// into buffer and closed, with no search. False when one cannot be opened.
bool readBooks(const std::vector<std::string>& names, std::vector<char>& buffer) {
    for (const std::string& name : names) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) return false;
        const auto size = static_cast<std::size_t>(info.st_size);
        if (buffer.size() < size) buffer.resize(size);
        for (std::size_t at = 0; at < size;) {
            const ssize_t n = ::read(fd, buffer.data() + at, size - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
    return true;
}

void readFloor(benchmark::State& state, const BenchLibrary& library) {
    const std::vector<std::string> names = bookNames();
    std::vector<char> buffer;
    for (auto _ : state) {
        if (!readBooks(names, buffer)) {
            state.SkipWithError("cannot open a book file");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * library.versionBytes()));
}

// scan/none and the floor in turns, each round timing one of each: both meet
// the same load of the machine, which moves between two benchmarks run one
// after the other. The time is the scan's; the label, the scan's time over
// the floor's in this repetition.
void scanOverFloor(benchmark::State& state, const BenchLibrary& library) {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::string> names = bookNames();
    std::vector<char> buffer;
    Session session;
    Clock::duration floor{}, scan{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!readBooks(names, buffer)) {
            state.SkipWithError("cannot open a book file");
            return;
        }
        const Clock::time_point read = Clock::now();
        searchWholeBible(session, kAbsentWord, "");
        const Clock::time_point end = Clock::now();
        if (session.program.state.scan.foundAny) {
            state.SkipWithError("the absent word was found");
            return;
        }
        floor += read - start;
        scan += end - read;
        state.SetIterationTime(std::chrono::duration<double>(end - read).count());
    }
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.4f", std::chrono::duration<double>(scan) / floor);
    state.SetLabel(ratio);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * library.versionBytes()));
}

void lookupLast(benchmark::State& state, const BenchLibrary& library) {
    Session session;
    state.SetLabel(library.lastVerseOfLongestBook());
    for (auto _ : state) {
        typeLine(session.terminal, library.lastVerseOfLongestBook());
        const Entry next = runReferencePrompt(session.program);
        session.files.close(kBookChannel);
        if (next != Entry::ReferenceBrowse) {
            state.SkipWithError("the verse was not found");
            break;
        }
    }
}

// The reading view of a chapter (the longest, ps 119, in the sample library),
// opened, then `keys` pressed, then left; items are the keys. With the other
// version read from the library's own folder, in a window of 120x40, where
// the two go side by side.
void readChapter(benchmark::State& state, const BenchLibrary& library, VersePlace at, std::string key, int times) {
    Session session;
    session.terminal.setWindowSize({120, 40});
    session.program.state.versions.second =
        Version{VersionId::Second, "Halverance", BookFolder{library.library().string() + "/", FileGuard::None}};
    for (auto _ : state) {
        for (int n = 0; n < times; ++n) session.terminal.push(key);
        session.terminal.push("q");
        if (!runReadingView(session.program, at)) {
            state.SkipWithError("the chapter was not read");
            break;
        }
        session.program.state.compareVersions = false;
    }
    state.SetItemsProcessed(state.iterations() * std::max(times, 1));
}

void screenLines(benchmark::State& state) {
    constexpr int kLines = 1000;
    test::ScriptedTerminal terminal;
    Console console(terminal);
    const std::string line(80, 'x');
    for (auto _ : state) {
        for (int n = 0; n < kLines; ++n) console.printLine(line);
        benchmark::DoNotOptimize(console.screen().cell(24, 80));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// A one-verse save from the reference search into a notebook that already
// holds range(0) MiB of notes, in CP437 (range(1) 0), the kind whose encoding
// only a look at every byte settles, or in UTF-8 (1), settled at its first
// accent. The first save of the run judges the notebook (its time is the
// counter first_ms); from then on a save looks only at what was added since,
// and costs the same whatever the notebook's size.
void saveVerse(benchmark::State& state) {
    {
        std::string line = "Mes notes: 1Jn 4.8, l'amour de Dieu ";
        line.append(78 - line.size(), '\x82');  // 0x82: CP437's é
        line += "\r\n";
        if (state.range(1) == 1) line = cp437ToUtf8(line);
        std::string mebibyte;
        while (mebibyte.size() + line.size() <= (1 << 20)) mebibyte += line;
        mebibyte.append((1 << 20) - mebibyte.size(), ' ');
        std::FILE* notes = std::fopen(kNotebookFile, "wb");
        for (std::int64_t n = 0; notes && n < state.range(0); ++n) std::fwrite(mebibyte.data(), 1, mebibyte.size(), notes);
        if (!notes || std::fclose(notes) != 0) {
            state.SkipWithError("cannot write the notebook");
            return;
        }
    }
    Session session;
    const std::string verse = "-JN 3.16    Car Dieu a tant aim\x82 le monde";
    const auto save = [&session, &verse] {
        session.program.state.notebook.saving = Saving::ReferenceVerse;
        saveOneVerse(session.program, verse);
    };
    const auto start = std::chrono::steady_clock::now();
    save();
    const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
    for (auto _ : state) save();
    state.counters["first_ms"] = first.count();
    std::remove(kNotebookFile);
}

// A megabyte of letters pasted at a line prompt, all there at once: the line
// editor applies every key before it draws.
void linePaste(benchmark::State& state) {
    constexpr long kKeys = 1L << 20;
    test::ScriptedTerminal terminal;
    terminal.endWhenEmpty();
    Console console(terminal);
    for (auto _ : state) {
        terminal.push(std::string(kPasteStart));
        terminal.repeat({"a"}, kKeys);
        terminal.push(std::string(kPasteEnd));
        terminal.push("\r");
        benchmark::DoNotOptimize(console.readLine(" -->"));
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

std::string environment(const char* name, const char* otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

}  // namespace

}  // namespace lumavers::bench

// --once: one search in the current folder, for a whole-process timing.
int runOnce(std::string_view kind, const std::string& word) {
    using namespace lumavers::bench;
    if (kind != "none" && kind != "saveall") {
        std::fprintf(stderr, "lumavers-bench: --once=none or --once=saveall\n");
        return 2;
    }
    Session session;
    const bool saveAll = kind == "saveall";
    searchWholeBible(session, saveAll ? word : kAbsentWord, saveAll ? "t" : "");
    if (saveAll ? !session.terminal.scriptDone() : session.program.state.scan.foundAny) {
        std::fprintf(stderr, "lumavers-bench: %s\n", saveAll ? "the word was not found" : "the absent word was found");
        return 3;
    }
    return 0;
}

int main(int argc, char** argv) {
    using namespace lumavers::bench;
    if (argc >= 2 && std::string_view(argv[1]).starts_with("--once=")) {
        return runOnce(std::string_view(argv[1]).substr(7),
                       argc >= 3 ? argv[2] : environment("LUMAVERS_BENCH_WORD", "amour"));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const BenchLibrary library;
    if (!library.failure().empty()) {
        std::fprintf(stderr, "lumavers-bench: %s\n", library.failure().c_str());
        return 1;
    }
    const std::string word = environment("LUMAVERS_BENCH_WORD", "amour");

    benchmark::RegisterBenchmark("read/floor", readFloor, std::cref(library))->Unit(benchmark::kMillisecond);
    using lumavers::WordMatch;
    benchmark::RegisterBenchmark("scan/none", scanNone, std::cref(library), WordMatch::Default, kAbsentWord)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scan/none-over-floor", scanOverFloor, std::cref(library))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scan/none-sans-accents", scanNone, std::cref(library), WordMatch::AccentBlind,
                                 kAbsentVowels)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scan/saveall", scanSaveAll, std::cref(library), word)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("lookup/last", lookupLast, std::cref(library))->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("screen/lines", screenLines)->Unit(benchmark::kMicrosecond);
    // ps is the catalogue's book 18; ps 1 turned on to ps 150 through every psalm.
    benchmark::RegisterBenchmark("reading/open", readChapter, std::cref(library), lumavers::VersePlace{18, 119, 176},
                                 "", 0)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("reading/turn", readChapter, std::cref(library), lumavers::VersePlace{18, 1, 1}, "n",
                                 149)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reading/compare", readChapter, std::cref(library),
                                 lumavers::VersePlace{18, 119, 176}, "c", 20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("save/verse", saveVerse)
        ->ArgNames({"Mio", "utf8"})
        ->Args({0, 0})
        ->Args({256, 0})
        ->Args({256, 1})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("line/paste-1mb", linePaste)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
