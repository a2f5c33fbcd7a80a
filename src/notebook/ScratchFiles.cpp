#include "notebook/ScratchFiles.h"

namespace lumavers {

void clearResults(TextFiles& files) {
    files.open(kResultsFile, 2, FileMode::Write, FileGuard::OwnFile);
    files.close(2);
}

void flushResults(TextFiles& files, std::string_view text) {
    files.open(kResultsFile, 2, FileMode::Append, FileGuard::OwnFile);
    files.writeLine(2, text);
    files.close(2);
}

void appendBookResults(TextFiles& files, std::string_view text, bool lastBook) {
    files.open(kResultsFile, 2, FileMode::Append, FileGuard::OwnFile);
    files.writeText(2, text);
    if (lastBook) files.writeLine(2, "eof");
    files.close(2);
}

void writeVerseFile(TextFiles& files, std::string_view line) {
    files.open(kVerseFile, 3, FileMode::Write, FileGuard::OwnFile);
    files.writeLine(3, line);
    files.writeLine(3, "eof");
    files.close(3);
}

}  // namespace lumavers
