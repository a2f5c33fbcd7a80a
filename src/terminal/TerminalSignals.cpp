#include "terminal/TerminalSignals.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "console/Shell.h"
#include "files/Posix.h"
#include "files/TextFile.h"

namespace lumavers::signals {

namespace {

// Shared with the handlers, which can reach nothing else.
volatile std::sig_atomic_t gPending = 0;
char gRestore[256];
std::size_t gRestoreLength = 0;
struct termios gModes;
bool gHaveModes = false;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGQUIT, SIGSYS, SIGTRAP};
constexpr int kEndSignals[] = {SIGINT,    SIGTERM, SIGHUP, SIGUSR1, SIGUSR2,  SIGALRM,
                               SIGXCPU,   SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT};

// Every signal whose handler install changed, with the action it found.
struct Installed {
    int sig;
    struct sigaction old;
};
std::vector<Installed> gInstalled;

// The stop handler curses installed, and what is written around it.
struct sigaction gCursesStop {};
char gBeforeStop[64], gAfterStop[64];
std::size_t gBeforeStopLength = 0, gAfterStopLength = 0;

void keep(std::string_view text, char* into, std::size_t room, std::size_t& length) {
    length = std::min(text.size(), room);
    std::memcpy(into, text.data(), length);
}

void endNow(int sig) {
    abandonPendingRecord();
    writeToTerminal({gRestore, gRestoreLength});
    if (gHaveModes) tcsetattr(STDIN_FILENO, TCSANOW, &gModes);
    signal(sig, SIG_DFL);
    raise(sig);
    // Blocked while its own handler runs: let it through now.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void onEndSignal(int sig) {
    // A second request means the program did not get round to ending: end it now.
    if (gPending != 0) endNow(sig);
    gPending = sig;
}

void onCrash(int sig) { endNow(sig); }

void onStop(int sig) {
    const int savedErrno = errno;
    writeToTerminal({gBeforeStop, gBeforeStopLength});
    gCursesStop.sa_handler(sig);
    writeToTerminal({gAfterStop, gAfterStopLength});
    errno = savedErrno;
}

// Every handler runs with every signal blocked: a second signal, another
// SIGQUIT or a signal of another kind, waits until it returns or until the
// record is cut back and the program dies, instead of cutting in between
// (where a SIGQUIT reset to its default would end the program before the cut).
void setAction(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    if (handler == SIG_IGN) {
        sigemptyset(&action.sa_mask);
    } else {
        sigfillset(&action.sa_mask);
    }
    action.sa_handler = handler;
    action.sa_flags = flags;
    Installed installed{sig, {}};
    if (sigaction(sig, &action, &installed.old) == 0) gInstalled.push_back(installed);
}

}  // namespace

void saveModes() { gHaveModes = tcgetattr(STDIN_FILENO, &gModes) == 0; }

void restoreModes() {
    if (!gHaveModes) return;
    while (tcsetattr(STDIN_FILENO, TCSADRAIN, &gModes) != 0 && errno == EINTR) {
    }
}

void writeToTerminal(std::string_view text) { posix::writeAll(STDOUT_FILENO, text); }

void install(std::string_view restore) {
    keep(restore, gRestore, sizeof gRestore, gRestoreLength);
    gPending = 0;
    gInstalled.reserve(std::size(kEndSignals) + std::size(kCrashSignals) + std::size(kIgnoredSignals) + 32);
    // No SA_RESTART: a blocking read must return.
    for (int sig : kEndSignals) setAction(sig, onEndSignal, 0);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) setAction(sig, onEndSignal, 0);
    for (int sig : kCrashSignals) setAction(sig, onCrash, static_cast<int>(SA_RESETHAND));
    for (int sig : kIgnoredSignals) setAction(sig, SIG_IGN, 0);
}

void uninstall() {
    for (const Installed& installed : gInstalled) sigaction(installed.sig, &installed.old, nullptr);
    gInstalled.clear();
    gRestoreLength = 0;
}

void wrapStop(std::string_view before, std::string_view after) {
    struct sigaction current {};
    gCursesStop = {};
    if (sigaction(SIGTSTP, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) {
        return;
    }
    keep(before, gBeforeStop, sizeof gBeforeStop, gBeforeStopLength);
    keep(after, gAfterStop, sizeof gAfterStop, gAfterStopLength);
    struct sigaction action = current;
    action.sa_handler = onStop;
    if (sigaction(SIGTSTP, &action, &gCursesStop) != 0) gCursesStop = {};
}

void unwrapStop() {
    if (gCursesStop.sa_handler != nullptr && gCursesStop.sa_handler != SIG_DFL) sigaction(SIGTSTP, &gCursesStop, nullptr);
    gCursesStop = {};
}

int pending() { return gPending; }

void requestEnd(int sig) { gPending = sig; }

}  // namespace lumavers::signals
