// The program's screen entries run one after the other on the test's own
// thread, every key given beforehand: a wait for a key no longer given ends
// the run, so keys typed ahead reach the scan's poll exactly when told, and
// an entry that never waits (a save, the error screen's line) is called
// directly on `program`. Colours are off, the version is the one named (the
// first by default) and no save is under way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/TextFile.h"
#include "program/Entry.h"
#include "program/Program.h"
#include "support/ScriptedTerminal.h"

namespace lumavers::test {

class EntryRun {
public:
    // The version of the books "s-" or "d-".
    explicit EntryRun(std::string_view versionPrefix = "s-");
    EntryRun(const EntryRun&) = delete;
    EntryRun& operator=(const EntryRun&) = delete;

    // Each key is one key string; text is UTF-8 and becomes CP437 keys.
    void press(const std::string& key) { terminal.push(key); }
    void typeLine(std::string_view utf8Text);
    // A key the scan's poll takes after `pollsBefore` polls that find nothing.
    void typeAhead(const std::string& key, int pollsBefore) { terminal.pushTypeAhead(key, pollsBefore); }

    // Runs entries from `entry` on and returns the one that waits for a key
    // no longer given, or the first entry outside the word search.
    Entry runFrom(Entry entry);

    // Row r (1-25) as UTF-8, all 80 characters.
    std::string exactRow(int r) const;
    // The rows that are not empty, top to bottom, as UTF-8 text.
    std::vector<std::string> shownLines() const;

    ScriptedTerminal terminal;
    Console console{terminal};
    TextFiles files;
    Program program{console, files};
};

}  // namespace lumavers::test
