#include "support/EntryRun.h"

#include "console/Cp437.h"
#include "screens/ShellScreens.h"
#include "support/ScreenRows.h"
#include "wordsearch/WordSearch.h"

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
    for (char c : utf8ToCp437(utf8Text)) terminal.push(std::string(1, c));
    terminal.push("\r");
}

Entry EntryRun::runFrom(Entry entry) {
    Entry current = entry;
    try {
        for (;;) {
            current = entry;
            switch (entry) {
            case Entry::ScopeFull: entry = runScopeFull(program); break;
            case Entry::ScopePromptOnly: entry = runScopePromptOnly(program); break;
            case Entry::ScopeNotFound: entry = runScopeNotFound(program); break;
            case Entry::WordPrompt: entry = runWordPrompt(program); break;
            case Entry::WordScan: entry = runWordScan(program); break;
            case Entry::WordBrowse: entry = runWordBrowse(program); break;
            case Entry::Help: entry = runHelpScreen(program); break;
            default: return entry;
            }
        }
    } catch (const ScriptEnded&) {
        return current;
    }
}

std::string EntryRun::exactRow(int r) const { return exactRowOf(console.screen(), r); }

std::vector<std::string> EntryRun::shownLines() const { return shownLinesOf(console.screen()); }

}  // namespace lumavers::test
