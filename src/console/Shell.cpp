/*
 * Chooses the user's text editor and runs shell scripts in the foreground, waiting for them to
 * end. editorScript only builds text that refers to $1; the file name reaches it as the first of
 * the args given to runShellScript. While the child runs, this process ignores the keyboard's
 * interrupt and quit signals, then puts back the actions it had before.
 */
#include "console/Shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string_view>


extern char** environ;

namespace lumavers {

namespace {

// Looks for a regular file of that name in each PATH directory in turn, with a short default list
// when PATH is unset. An empty entry between colons stands for the current directory.
bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        std::error_code ec;
        const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        // With ec, a directory that cannot be read counts as "not found" instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return true;
    }
    return false;
}

}  // namespace

// An unset variable and an empty one look the same to callers, which is why editorScript falls
// through from an empty VISUAL to EDITOR.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string editorScript() {
    std::string editor = environment("VISUAL");
    if (editor.empty()) editor = environment("EDITOR");
    if (editor.empty()) {
        for (const char* name : {"sensible-editor", "editor", "nano", "vi"}) {
            if (onPath(name)) {
                editor = name;
                break;
            }
        }
    }
    if (editor.empty()) {
        return "printf '\\n%s\\n' 'Lumavers : aucun éditeur de texte trouvé. Définissez la variable EDITOR.' >&2; "
               "sleep 3";
    }
    // The editor setting is shell text of the user's own; the file name stays an
    // argument. A failing editor leaves its message readable until Enter.
    return editor + " \"$1\" || { printf '\\n%s' 'Lumavers : l'\\''éditeur a échoué. Pressez Entrée pour revenir.' >&2; "
                    "read -r _; }";
}

int runShellScript(const std::string& script, const std::vector<std::string>& args) {
    // The arguments stay positional parameters of the script, never shell text.
    std::vector<char*> argv;
    std::string shell = "/bin/sh", dashC = "-c", scriptCopy = script, zero = "sh";
    // argv holds pointers into these strings, so they must not change or go away before the spawn.
    std::vector<std::string> argCopies = args;
    argv.push_back(shell.data());
    argv.push_back(dashC.data());
    argv.push_back(scriptCopy.data());
    // The word after the script becomes $0, so args start at $1; without it the first argument
    // would be lost to $0.
    argv.push_back(zero.data());
    for (std::string& a : argCopies) argv.push_back(a.data());
    argv.push_back(nullptr);

    struct sigaction ignore {};
    sigemptyset(&ignore.sa_mask);
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldInterrupt {}, oldQuit {};
    // Ignored before the spawn, so a Ctrl-C meant for the editor cannot end this process at any
    // point while the child lives.
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    for (int sig : kIgnoredSignals) sigaddset(&defaults, sig);
    // Curses ignores these two: an editor must stop as usual when it reads or
    // sets the terminal from the background.
    sigaddset(&defaults, SIGTTIN);
    sigaddset(&defaults, SIGTTOU);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t noMask;
    sigemptyset(&noMask);
    // A blocked signal stays blocked across exec, so the child is given an empty mask.
    posix_spawnattr_setsigmask(&attributes, &noMask);
    // Without these flags the two sets above would have no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    // posix_spawn returns the error number itself, so errno is not read.
    const int err = posix_spawn(&child, "/bin/sh", nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (err == 0) {
        int status = 0;
        // A signal handled here can interrupt the wait; returning then would leave the child still
        // using the terminal.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    // The script's own exit status is not reported: 0 means only that the shell started.
    return err;
}

}  // namespace lumavers
