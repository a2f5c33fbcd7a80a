#include <array>
#include <new>
#include <source_location>
#include <string>

#include "program/Program.h"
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

// After running out of memory (a book that is one endless line): the line
// buffers may hold most of what there was. Their text is of no use once the
// screen that read it is abandoned.
void releaseLineBuffers(AppState& s) {
    for (std::string* buffer : {&s.resultBuffer, &s.currentLine, &s.matchedLine, &s.lowerLine, &s.savedResults,
                                &s.wrapSlice, &s.wrappedText, &s.scratchLine}) {
        std::string().swap(*buffer);
    }
}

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
        } catch (const std::bad_alloc&) {
            releaseLineBuffers(program.state);
            runErrorScreen(program, NumberedError(7, std::source_location::current()));
            entry = Entry::Start;
        }
    }
}

}  // namespace lumavers
