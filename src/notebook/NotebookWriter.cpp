#include "notebook/NotebookWriter.h"

#include <algorithm>

#include "notebook/NotebookEncoding.h"
#include "notebook/NotebookText.h"
#include "notebook/ScratchFiles.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

// A batch is wrapped once the text read reaches this size.
constexpr std::size_t kBatchSize = 8000;
// Wrapped batches are written to the notebook once they reach this size.
constexpr std::size_t kNotebookBlock = 64 * 1024;


void removeTrailingSpaces(std::string& line) {
    const std::size_t last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
}

// Reads lines into resultBuffer until it reaches a batch or the end line.
// True when the end line was read.
bool readBatch(TextFiles& files, AppState& s) {
    for (;;) {
        files.readLine(kScratchChannel, s.notebook.scratchLine);
        removeTrailingSpaces(s.notebook.scratchLine);
        if (s.notebook.scratchLine == "eof") return true;
        s.resultBuffer += s.notebook.scratchLine;
        s.resultBuffer += "\r\n";
        if (s.resultBuffer.size() >= kBatchSize) return false;
    }
}

// The notebook holds whole records: a save that stops before its end, on an
// error of any kind, takes back what it wrote (see TextFiles::beginRecord).
struct RecordInProgress {
    TextFiles& files;
    bool kept = false;
    void keep() {
        kept = true;
        files.keepRecord();
    }
    ~RecordInProgress() {
        if (!kept) files.abandonRecord();
    }
};

// Copies a scratch file into the notebook, one batch at a time, under one
// header. A one-verse save reads bibtemp2.txt and ends after its one batch; a
// save-all reads bibtempo.txt to its end line and then empties it.
void runSave(Program& program, bool oneVerse) {
    AppState& s = program.state;
    TextFiles& files = program.files;
    // A save cut short by an error may have left text behind; it must not be
    // written in front of this one.
    s.resultBuffer.clear();
    s.notebook.wrappedText.clear();
    s.notebook.wrapSlice.clear();
    s.notebook.headerPending = true;
    // Text is wrapped in CP437 and converted as it is written, so the wrap
    // counts characters.
    bool utf8 = true;
    // The record's text not yet written, as the notebook takes it: the first
    // `used` bytes of `written`, which only grows, so that converting a batch
    // does not fill its room first.
    std::string written;
    std::size_t used = 0;
    // Text in CP437, converted when the notebook is in UTF-8, or bytes as they are.
    const auto add = [&utf8, &written, &used](std::string_view text, bool converted = true) {
        if (written.size() < used + 3 * text.size()) written.resize(std::max(2 * written.size(), used + 3 * text.size()));
        if (utf8 && converted) {
            used += writeCp437LinesAsUtf8(written.data() + used, text);
        } else {
            text.copy(written.data() + used, text.size());
            used += text.size();
        }
    };
    const auto writeWaiting = [&] {
        files.writeText(kNotebookChannel, std::string_view(written.data(), used));
        used = 0;
    };
    RecordInProgress record{files};
    files.open(oneVerse ? kVerseFile : kResultsFile, kScratchChannel, FileMode::Read, FileGuard::OwnFile);
    for (;;) {
        const bool atEnd = readBatch(files, s);
        if (!s.resultBuffer.empty()) {
            wrapBatch(s.resultBuffer, s.notebook.wrappedText, s.notebook.wrapSlice);
            if (s.notebook.headerPending) {
                s.notebook.headerPending = false;
                files.open(kNotebookFile, kNotebookChannel, FileMode::Append, FileGuard::OwnLinks);
                // Judged under the record's lock, on the notebook as this
                // record finds it.
                const NotebookTail tail = judgeNotebook(kNotebookFile, files.beginRecord(kNotebookChannel), program.notebookVerdict);
                utf8 = tail.utf8;
                add(tail.lineEnd, false);
                add(notebookHeader(s.notebook.refSaveFlag, s.versionPrefix, s.versionName, s.scan.queryLabel));
            }
            s.notebook.wrappedText += "\r\n";
            add(s.notebook.wrappedText);
            s.notebook.wrappedText.clear();
            if (used >= kNotebookBlock) writeWaiting();
            if (oneVerse) break;
        }
        if (atEnd) break;
    }
    if (used > 0) writeWaiting();
    record.keep();
    files.close(kScratchChannel);
    // Only the search's own results are emptied: a one-verse save from
    // WordBrowse happens while bibtempo.txt is still being filled.
    if (!oneVerse) clearResults(files);
    files.close(kNotebookChannel);
    s.resultBuffer.clear();
    s.notebook.wrapSlice.clear();
    s.notebook.wrappedText.clear();
}

}  // namespace

void saveOneVerse(Program& program, const std::string& line) {
    program.state.resultBuffer.clear();
    writeVerseFile(program.files, line);
    runSave(program, true);
    // WordBrowse puts its own flag back when the call returns.
    if (!program.state.notebook.wordSaveFlag) program.state.notebook.refSaveFlag = false;
}

void saveAllResults(Program& program) { runSave(program, false); }

}  // namespace lumavers
