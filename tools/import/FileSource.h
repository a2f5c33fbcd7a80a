// The sources of lumavers-import that are files: a USFM file or a folder of
// them, an OSIS file, a Zefania file, the format known from the content. No
// SWORD library is needed.
//
// This is the entry point for a build that makes book files from a Bible it
// ships (with the library lumavers_import_files), beside the program
// lumavers-import itself: readFileSource, then writeVersion (ImportCommand.h).
#pragma once

#include <string>

#include "import/Bible.h"
#include "import/ImportCommand.h"

namespace lumavers::import {

struct FileSource {
    Bible bible;
    SourceLabel label;
    std::string fallbackName;  // the file or folder name, for a source that names itself nowhere
};

// Reads the source at path. Returns an empty string, or what is wrong in
// French (the path is missing, is no USFM, OSIS or Zefania, is malformed…).
[[nodiscard]] std::string readFileSource(const std::string& path, FileSource& source);

// The whole import of a file source: the exit code of lumavers-import.
[[nodiscard]] int importFiles(const Request& request, std::ostream& out, std::ostream& err);

}  // namespace lumavers::import
