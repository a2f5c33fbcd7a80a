#include "console/TerminalSignals.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "console/TextFile.h"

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

void endNow(int sig) {
    abandonPendingRecord();
    if (gRestoreLength > 0) {
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, gRestore, gRestoreLength);
    }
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

void setAction(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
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

void install(std::string_view restore) {
    gRestoreLength = std::min(restore.size(), sizeof gRestore);
    std::memcpy(gRestore, restore.data(), gRestoreLength);
    gPending = 0;
    gInstalled.reserve(std::size(kEndSignals) + std::size(kCrashSignals) + std::size(kIgnored) + 32);
    // No SA_RESTART: a blocking read must return.
    for (int sig : kEndSignals) setAction(sig, onEndSignal, 0);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) setAction(sig, onEndSignal, 0);
    for (int sig : kCrashSignals) setAction(sig, onCrash, static_cast<int>(SA_RESETHAND | SA_NODEFER));
    for (int sig : kIgnored) setAction(sig, SIG_IGN, 0);
}

void uninstall() {
    for (const Installed& installed : gInstalled) sigaction(installed.sig, &installed.old, nullptr);
    gInstalled.clear();
    gRestoreLength = 0;
}

int pending() { return gPending; }

void requestEnd(int sig) { gPending = sig; }

}  // namespace lumavers::signals
