// The signals of a program that has taken the terminal over, so that no way
// out leaves the terminal raw and the notebook holds whole records only.
//
// Once installed:
// - SIGINT, SIGTERM, SIGHUP and every other signal that ends a program by
//   default (SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
//   SIGPWR, SIGSTKFLT, the real-time signals) only set a flag (pending()):
//   the program ends at its next look at the keyboard, where its files are
//   whole. A second one, before the program got round to ending, ends it at
//   once.
// - A crash signal or SIGQUIT ends it at once.
// - SIGPIPE and SIGXFSZ are ignored: a write to a pipe nobody reads any more,
//   or past the file-size limit, fails with an error the program shows.
// Ending at once means: the pending record cut back (abandonPendingRecord),
// the restore string written, the terminal modes found at start put back,
// then death by the same signal, so the parent sees why. The handlers run
// with every signal blocked: one that comes meanwhile (a second SIGQUIT, a
// signal of another kind) waits, and never ends the program before the cut.
#pragma once

#include <csignal>
#include <string_view>

namespace lumavers::signals {

// Remembers the terminal modes of standard input, as found before the
// program changes them.
void saveModes();
// Puts those modes back (after endwin, which may put back modes of its own
// that are not the user's: a burst of SIGTSTP without job control makes
// curses take the program's raw modes for the shell's).
void restoreModes();

// Installs the handlers; `restore` (at most 255 bytes) is what the terminal
// is sent before the program dies of a signal.
void install(std::string_view restore);
// Puts back the handlers found by install. The flag stays.
void uninstall();

// The signal that asked the program to end, or 0.
int pending();
// Asks the program to end as if `sig` had come (the terminal vanished).
void requestEnd(int sig);

// Puts a handler in front of the stop handler (SIGTSTP) that curses
// installed, if it did: `before` is written to the terminal before the
// program stops, `after` once it goes on (at most 63 bytes each).
void wrapStop(std::string_view before, std::string_view after);
// Puts curses' own stop handler back.
void unwrapStop();

// Writes all of text to standard output; safe in a signal handler.
void writeToTerminal(std::string_view text);

}  // namespace lumavers::signals
