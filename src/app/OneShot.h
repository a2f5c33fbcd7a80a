// The one-shot mode of lumavers --verset and --cherche: the lookup or the word
// search of the screens, printed for a shell, without a terminal. It reads
// the books as the screens do and writes no file: no notebook, no scratch
// file, so it runs in a read-only folder and beside a running copy.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "text/ShellText.h"

namespace lumavers {

// Runs the request (its mode Verse or Search), the books looked for in the
// current folder, then in bookSearch (bookSearchFolders). Verses go to out,
// one a line ended by LF, messages to err. Returns the exit status: 0 when a
// verse (or the count of --compte) was written, 1 when nothing was found, 2
// for a usage error (a reference or a scope the screens refuse, no word, an
// argument that argument() cannot read), 3
// for a file error (a book missing, unreadable, ending without its end line)
// or a failed write. A closed pipe ends the process by its signal, quietly.
// The reference the screens are to open on (lumavers jean 3.16), read as
// --verset reads it: in CP437, A to Z lowered. Nothing when it cannot be read,
// why said on err as --verset says it (then the exit status is 2).
std::optional<std::string> readStartReference(const CommandLineRequest& request, const ShellText& shell, std::FILE* err);

int runOneShot(const CommandLineRequest& request, const std::vector<std::string>& bookSearch, const ShellText& shell,
               std::FILE* out, std::FILE* err);

}  // namespace lumavers
