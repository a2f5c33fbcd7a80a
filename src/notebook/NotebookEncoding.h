// The encoding a save writes the notebook in, and where its record starts.
//
// The notebook is the user's own document, so it is UTF-8, which every Linux
// editor reads. It is CP437 only when it holds bytes of 0x80 or more and not
// one valid UTF-8 sequence of two to four bytes: a CP437 notebook brought from
// elsewhere (its accented letters never make such a sequence) goes on in
// CP437, while a stray byte (a record cut inside "é", one Latin-1 letter typed
// in an editor) cannot turn a UTF-8 notebook into CP437. A sequence that is
// valid so far but cut short by the end of the file counts as neither.
//
// The verdict is remembered with the file's identity and the size it was
// reached at; the next save looks only at what was added since, so that a
// save costs the same whatever the notebook's size. The whole file is judged
// again when it changed identity, shrank, or no longer holds, just before the
// size judged, the bytes it held there (rewritten by an editor).
#pragma once

#include <string>
#include <string_view>

#include "files/TextFile.h"
#include "program/Program.h"

namespace lumavers {

// What a save needs to know before it appends its record.
struct NotebookTail {
    bool utf8 = true;
    // What puts the record on a line of its own when the last one was cut:
    // nothing, "\n" after a CR without its LF, or CR LF.
    std::string_view lineEnd;
};

// Judges the notebook `name` that the caller holds open for its record (and
// locked), as `held` (TextFiles::beginRecord), from what `verdict` holds of
// the last judgement, which it brings up to date. A notebook that is no plain
// file, that cannot be read or that is not the file held is UTF-8, with
// nothing before the record.
NotebookTail judgeNotebook(const std::string& name, const FileIdentity& held, NotebookVerdict& verdict);

}  // namespace lumavers
