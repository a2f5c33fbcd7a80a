#include <array>

#include "app/Program.h"
#include "reference/ReferenceSearch.h"
#include "screens/ShellScreens.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

namespace {

using EntryFunction = Entry (*)(Program&);

// The screen entry that runs each Entry, in the order of the enum.
constexpr std::array<EntryFunction, static_cast<std::size_t>(Entry::Exit)> kEntries = {
    runStartUp,
    runWelcomeScreen,
    runVersionScreen,
    runModeScreen,
    runReferenceFull,
    runReferenceRetry,
    runReferencePrompt,
    runReferenceBrowse,
    runScopeFull,
    runScopePromptOnly,
    runScopeNotFound,
    runWordPrompt,
    runWordScan,
    runWordBrowse,
    runHelpScreen,
    runQuitScreen,
};

}  // namespace

int runProgram(Console& console, TextFiles& files) {
    Program program{console, files};
    Entry entry = Entry::Start;
    for (;;) {
        try {
            while (entry != Entry::Exit) entry = kEntries[static_cast<std::size_t>(entry)](program);
            files.closeAll();
            return 0;
        } catch (const NumberedError& error) {
            runErrorScreen(program, error);
            entry = Entry::Start;
        }
    }
}

}  // namespace lumavers
