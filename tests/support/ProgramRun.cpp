/*
 * Drives the program for a test, either whole on a second thread or entry by entry on the test's
 * own thread. On a second thread, a verb such as press adds keys to the terminal's script and then
 * calls settle, which blocks until the program has used them and waits again, so the screen is
 * read while the program stands still. Without a thread, settle returns at once and the keys lie
 * in the script until runFrom or runWhole consumes them. Either way a run can end by an exception
 * thrown through the program: ScriptEnded from a wait, or ProgramExit carrying an exit code.
 */
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/ProgramLoop.h"
#include "support/ScreenRows.h"
#include "terminal/KeyDecoder.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"

namespace lumavers::test {

namespace {

// Between two keys pressed one after the other.
constexpr std::chrono::seconds kPause{2};

// Gives every test a fresh, empty working folder.
class FolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { folder_ = std::make_unique<TempFolder>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { folder_.reset(); }
    std::unique_ptr<TempFolder> folder_;
};

// Runs while statics are initialised, before any test starts. The listener list owns the object
// from then on, so nothing here deletes it.
const bool kFolderPerTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FolderPerTest);
    return true;
}();

}  // namespace

ProgramRun::ProgramRun(std::vector<std::string> bookSearch) : ProgramRun(WordMatch::Default, std::move(bookSearch)) {}

ProgramRun::ProgramRun(WordMatch match, std::vector<std::string> bookSearch, StartOptions start) {
    thread_ = std::thread([this, match, search = std::move(bookSearch), start = std::move(start)]() mutable {
        try {
            exitCode_ = runProgram(console_, files_, std::move(search), match, std::move(start));
        } catch (const ScriptEnded&) {
        } catch (const ProgramExit& exit) {
            exitCode_ = exit.exitCode;
        } catch (...) {
            failure_ = std::current_exception();
        }
        // These fields are written before programEnded takes the terminal's mutex, and settle
        // reads them after waitUntilIdle has held it, so the test's thread sees them without a
        // lock of their own.
        ended_ = true;
        terminal_.programEnded();
    });
    settle();
}

// Starts no thread, so the verbs only queue keys. Any prefix other than "s-" selects the second
// version.
ProgramRun::ProgramRun(Entries entries) {
    terminal_.endWhenEmpty();
    AppState& s = program_.state;
    s.colourMode = false;
    s.version = s.versions[entries.versionPrefix == "s-" ? VersionId::First : VersionId::Second];
    s.notebook.saving = Saving::None;
}

ProgramRun::~ProgramRun() {
    // The thread uses the members, so it must finish before they are destroyed. stop turns its
    // wait for a key into ScriptEnded, which unwinds the program and lets the join return.
    terminal_.stop();
    if (thread_.joinable()) thread_.join();
}

namespace {

// The entries of the word search, and the help it opens.
bool inWordSearch(Entry entry) {
    for (Entry e : {Entry::ScopeFull, Entry::ScopePromptOnly, Entry::ScopeNotFound, Entry::WordPrompt,
                    Entry::WordScan, Entry::WordBrowse, Entry::Help}) {
        if (entry == e) return true;
    }
    return false;
}

}  // namespace

Entry ProgramRun::runFrom(Entry entry) {
    // Kept apart from entry because a ScriptEnded thrown inside runEntry leaves no result; current
    // then still names the entry that was waiting.
    Entry current = entry;
    try {
        while (inWordSearch(entry)) {
            current = entry;
            entry = runEntry(program_, entry);
        }
        return entry;
    } catch (const ScriptEnded&) {
        return current;
    }
}

int ProgramRun::runWhole() {
    try {
        return runProgram(console_, files_);
    } catch (const ScriptEnded&) {
        return -1;
    } catch (const ProgramExit& exit) {
        return exit.exitCode;
    }
}

void ProgramRun::settle() {
    if (!thread_.joinable()) return;
    if (!terminal_.waitUntilIdle()) {
        std::fprintf(stderr, "the program did not come back to wait for a key:\n%s\n", screenText().c_str());
        // Returning would lead to the destructor's join, which would block on the same stuck
        // thread; _Exit leaves without running destructors.
        std::_Exit(1);
    }
    if (failure_) {
        try {
            std::rethrow_exception(failure_);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the program ended with an exception: " << e.what();
        }
        // Cleared so that one exception is reported once and not again by each later settle.
        failure_ = nullptr;
    }
}

void ProgramRun::press(std::string_view key) { pressAfter(kPause, key); }

void ProgramRun::pressAfter(std::chrono::milliseconds after, std::string_view key) {
    ASSERT_FALSE(ended_) << "the program has ended; key " << key << " is not taken";
    // The clock moves before the push because a key is stamped when it is added: from a clock at
    // zero, two calls of press give the stamps 2 s and 4 s.
    terminal_.advance(after);
    terminal_.push(std::string(key));
    settle();
}

void ProgramRun::type(std::string_view utf8Text) {
    terminal_.advance(kPause);
    terminal_.type(utf8ToCp437(utf8Text));
    settle();
}

// Neither moves the clock nor settles. A program that is already waiting takes the key in that
// wait, whatever pollsBefore says.
void ProgramRun::typeAhead(std::string_view key, int pollsBefore) {
    terminal_.pushTypeAhead(std::string(key), pollsBefore);
}

void ProgramRun::sendBytes(std::string_view bytes) {
    ASSERT_FALSE(ended_) << "the program has ended; the bytes are not taken";
    KeyDecoder decoder;
    std::vector<std::string> keys;
    for (const char b : bytes) decoder.feed(static_cast<unsigned char>(b), keys);
    decoder.expire(keys);
    terminal_.advance(kPause);
    terminal_.repeat(std::move(keys), 1);
    settle();
}

void ProgramRun::hold(std::string_view key, int count) {
    terminal_.hold(std::string(key), count);
    settle();
}

void ProgramRun::toModeScreen(char colour, char version) {
    press(std::string(1, colour));
    press(" ");
    press(std::string(1, version));
}

void ProgramRun::toWordPrompt(std::string_view scope, char colour) {
    toModeScreen(colour);
    press("m");
    typeLine(scope);
}

std::string ProgramRun::exactRow(int r) const { return exactRowOf(console_.screen(), r); }

std::string ProgramRun::row(int r) const { return rowOf(console_.screen(), r); }

std::string ProgramRun::pageRow(int r) const {
    const Page page = terminal_.page();
    if (r < 1 || r > page.rows()) return {};
    std::string text = page.rowText(r);
    // In a blank row the search gives npos, and npos + 1 wraps to 0, so everything is erased. For
    // "ab  " it gives 1, and the erase starts at 2.
    text.erase(text.find_last_not_of(' ') + 1);
    return cp437ToUtf8(text);
}

std::vector<std::string> ProgramRun::pageLines() const {
    std::vector<std::string> lines;
    for (int r = 1; r <= terminal_.page().rows(); ++r) {
        if (std::string text = pageRow(r); !text.empty()) lines.push_back(std::move(text));
    }
    return lines;
}

void ProgramRun::resize(WindowSize size) {
    // The size is set first, so the new one is in place when the key wakes the program.
    terminal_.setWindowSize(size);
    press(kWindowResized);
}

// Leading spaces count, and a line given with trailing spaces matches no row, since row has
// removed them.
bool ProgramRun::shows(const std::string& line) const {
    for (int r = 1; r <= kRows; ++r) {
        if (row(r) == line) return true;
    }
    return false;
}

std::vector<std::string> ProgramRun::shownLines() const { return shownLinesOf(console_.screen()); }

std::string ProgramRun::screenText() const { return screenTextOf(console_.screen()); }

void ProgramRun::writeBook(const std::string& name, const std::vector<std::string>& lines, bool withEof) {
    std::string bytes;
    for (const std::string& line : lines) bytes += utf8ToCp437(line) + "\r\n";
    if (withEof) bytes += "eof\r\n";
    TempFolder::write(name, bytes);
}

std::string ProgramRun::fileText(const std::string& name) { return cp437ToUtf8(TempFolder::read(name)); }

}  // namespace lumavers::test
