/*
 * Runs the word search's screen entries on the caller's thread: the constructor sets the state
 * they start from, typeLine queues keys on the terminal, and runFrom passes each entry's result to
 * runEntry as the next entry. All keys must be queued before runFrom, since a wait on the empty
 * script throws ScriptEnded, which runFrom turns into its result.
 */
#include "support/EntryRun.h"

#include <initializer_list>

#include "app/ProgramLoop.h"
#include "console/Cp437.h"
#include "support/ScreenRows.h"

namespace lumavers::test {

EntryRun::EntryRun(std::string_view versionPrefix) {
    terminal.endWhenEmpty();
    AppState& s = program.state;
    s.colourMode = "non";
    s.versionPrefix = versionPrefix;
    s.versionName = versionPrefix == "s-" ? s.firstVersionName : s.secondVersionName;
    s.refSaveFlag = s.wordSaveFlag = s.saveAllFlag = "0";
}

void EntryRun::typeLine(std::string_view utf8Text) {
    // Goes byte by byte after the conversion, so "é", two bytes in UTF-8, is one key.
    for (char c : utf8ToCp437(utf8Text)) terminal.push(std::string(1, c));
    terminal.push("\r");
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

Entry EntryRun::runFrom(Entry entry) {
    Entry current = entry;
    try {
        while (inWordSearch(entry)) {
            current = entry;
            entry = runEntry(program, entry);
        }
        // This entry is outside the word search and has not been run.
        return entry;
    } catch (const ScriptEnded&) {
        return current;
    }
}

std::string EntryRun::exactRow(int r) const { return exactRowOf(console.screen(), r); }

std::vector<std::string> EntryRun::shownLines() const { return shownLinesOf(console.screen()); }

}  // namespace lumavers::test
