#include "app/ProgramLoop.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <new>
#include <source_location>
#include <string>

#include "reference/ReferenceSearch.h"
#include "screens/ShellScreens.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

// No default: the compiler names an entry left out.
Entry runEntry(Program& program, Entry entry) {
    switch (entry) {
    case Entry::Start: return runStartUp(program);
    case Entry::Welcome: return runWelcomeScreen(program);
    case Entry::Version: return runVersionScreen(program);
    case Entry::Mode: return runModeScreen(program);
    case Entry::ReferenceFull: return runReferenceFull(program);
    case Entry::ReferenceRetry: return runReferenceRetry(program);
    case Entry::ReferencePrompt: return runReferencePrompt(program);
    case Entry::ReferenceGiven: return runReferenceGiven(program);
    case Entry::ReferenceBrowse: return runReferenceBrowse(program);
    case Entry::ScopeFull: return runScopeFull(program);
    case Entry::ScopePromptOnly: return runScopePromptOnly(program);
    case Entry::ScopeNotFound: return runScopeNotFound(program);
    case Entry::WordPrompt: return runWordPrompt(program);
    case Entry::WordScan: return runWordScan(program);
    case Entry::WordBrowse: return runWordBrowse(program);
    case Entry::Help: return runHelpScreen(program);
    case Entry::Quit: return runQuitScreen(program);
    case Entry::Exit: break;
    }
    std::abort();
}

namespace {

// What a line too long for memory took goes back to the system, not only to
// the allocator: once it has raised its threshold for mapping large blocks
// on their own, it keeps blocks of up to 32 MiB that are freed in its heap.
void giveMemoryBack() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace

int runProgram(Console& console, TextFiles& files, std::vector<std::string> bookSearch, WordMatch match,
               StartOptions start) {
    Program program{.console = console, .files = files, .bookSearch = std::move(bookSearch), .start = std::move(start)};
    program.settings = program.start.settings;
    program.state.wordMatch = match;
    Entry entry = Entry::Start;
    for (;;) {
        try {
            while (entry != Entry::Exit) entry = runEntry(program, entry);
            files.closeAll();
            return 0;
        } catch (const NumberedError& error) {
            runErrorScreen(program, error);
            entry = Entry::Start;
        } catch (const std::bad_alloc&) {
            // The line buffers may hold most of what there was (a book that
            // is one endless line); their text is of no use any more.
            program.state.reset();
            giveMemoryBack();
            runErrorScreen(program, NumberedError(7, std::source_location::current()));
            entry = Entry::Start;
        }
    }
}

}  // namespace lumavers
