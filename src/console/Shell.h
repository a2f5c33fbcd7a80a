// The shell the program hands the terminal to: the user's editor, run through
// /bin/sh with the file as an argument, never as shell text.
#pragma once

#include <csignal>
#include <string>
#include <vector>

namespace lumavers {

// The signals the program ignores (a write to a pipe nobody reads, or past
// the file-size limit, fails with an error instead). Its children get them
// with their default action, since an ignored signal stays ignored across exec.
inline constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

// The value of an environment variable, or "" when it is not set.
std::string environment(const char* name);

// The shell text that opens $1 in the user's editor: $VISUAL, else $EDITOR,
// else the first of sensible-editor, editor, nano, vi found on the PATH.
std::string editorScript();

// Runs /bin/sh -c script with args as $1... and waits for it. Meanwhile
// Ctrl-C and Ctrl-\ are the shell's (they are ignored here, as system()
// does); the shell starts with the default action for them and for the
// signals the program ignores. Returns 0, or the errno of a shell that could
// not be started.
int runShellScript(const std::string& script, const std::vector<std::string>& args);

}  // namespace lumavers
