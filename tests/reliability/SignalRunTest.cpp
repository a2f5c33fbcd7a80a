// A termination signal (SIGTERM, SIGHUP, SIGINT) ends the program at the next
// place where it looks at the keyboard, never in the middle of a save: the
// notebook then holds only whole records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "notebook/NotebookText.h"
#include "notebook/NotebookWriter.h"
#include "support/BookLibrary.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "text/Cp437.h"

namespace lumavers::test {
namespace {

// Whole records only: nothing, or a record that begins with the rule and a
// last batch ended by its two empty lines.
bool wholeRecords(const std::string& notebook) {
    return notebook.empty() ||
           (notebook.starts_with(std::string(78, '=') + "\r\n") && notebook.ends_with("\r\n\r\n\r\n"));
}

// The program on the test's own thread, the signal at a chosen poll of the
// keyboard or as soon as a chosen text is drawn; every time the program asks
// whether a signal came, the notebook is looked at.
class SignalRun {
public:
    SignalRun() {
        run.terminal().onSignalLook([this] {
            struct stat info {};
            const long size = ::stat(kNotebookFile, &info) == 0 ? static_cast<long>(info.st_size) : 0;
            if (size == notebookSize_) return;
            notebookSize_ = size;
            const std::string notebook = TempFolder::read(kNotebookFile);
            if (!wholeRecords(notebook)) brokenNotebooks_.push_back(notebook);
        });
    }
    const std::vector<std::string>& brokenNotebooks() const { return brokenNotebooks_; }

    ProgramRun run{ProgramRun::Entries{}};

private:
    long notebookSize_ = 0;
    std::vector<std::string> brokenNotebooks_;
};

struct Outcome {
    int exitCode = -1;  // -1: the script ran out
    std::string notebook;
};

// A search of the whole Bible, one verse saved at the first verse found,
// then every verse saved: several batches under one header.
Outcome runSearch(SignalRun& signalRun) {
    ProgramRun& run = signalRun.run;
    std::vector<std::string> psalms;
    for (int n = 1; n <= 400; ++n) psalms.push_back(std::to_string(n) + ".1    Paix sur Israël, paix sur vous.");
    writeLibrary({{"ps", psalms}});
    run.terminal().type("n smbi\rpaix\ret");
    Outcome outcome;
    outcome.exitCode = run.runWhole();
    outcome.notebook = TempFolder::read(kNotebookFile);
    return outcome;
}

TEST(SignalRunTest, TheProgramEndsBetweenSavesNeverInOne) {
    Outcome whole;
    {
        TempFolder folder;
        SignalRun signalRun;
        whole = runSearch(signalRun);
        EXPECT_EQ(whole.exitCode, -1);
        EXPECT_TRUE(signalRun.brokenNotebooks().empty());
    }
    const std::string oneVerse = cp437ToUtf8(notebookHeader(false, Version{VersionId::First, "Quervalin Mirotte", {}}, "(paix)")) +
                                 "-GE 1.2    Paix sur la terre.\r\n\r\n\r\n";
    ASSERT_TRUE(whole.notebook.starts_with(oneVerse + std::string(78, '='))) << "the one verse, then the save-all";

    struct Case {
        const char* name;
        long poll;         // or -1
        const char* text;  // or ""
        std::string notebook;
    };
    const Case cases[] = {
        {"before the first line is read", 1, "", ""},
        {"while the first book is scanned, after the one-verse save", 3, "", oneVerse},
        {"while the psalms are scanned", 300, "", oneVerse},
        {"once the last book's verses are being saved", -1, "obtenu dans (AP)", whole.notebook},
        {"at the closing message", -1, "Fin de la recherche", whole.notebook},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        SignalRun signalRun;
        ScriptedTerminal& terminal = signalRun.run.terminal();
        if (c.poll > 0) terminal.signalAtPoll(SIGTERM, c.poll);
        if (*c.text) terminal.signalWhenShown(SIGTERM, utf8ToCp437(c.text));
        const Outcome outcome = runSearch(signalRun);
        EXPECT_EQ(outcome.exitCode, 128 + SIGTERM) << c.name;
        EXPECT_TRUE(outcome.notebook == c.notebook)
            << c.name << ": a notebook of " << outcome.notebook.size() << " bytes, not " << c.notebook.size();
        EXPECT_TRUE(signalRun.brokenNotebooks().empty()) << c.name << ": a check found a record cut short";
    }
}

}  // namespace
}  // namespace lumavers::test
