#include "notebook/NotebookWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "notebook/NotebookEncoding.h"
#include "notebook/NotebookText.h"
#include "notebook/ScratchFiles.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"

namespace lumavers {

namespace {

// A batch is wrapped once the text read reaches this size.
constexpr std::size_t kBatchSize = 8000;
// Wrapped batches are written to the notebook once they reach this size.
constexpr std::size_t kNotebookBlock = 64 * 1024;


void removeTrailingSpaces(std::string_view& line) {
    const std::size_t last = line.find_last_not_of(' ');
    line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

}  // namespace

// The notebook holds whole records: a save that stops before its end, on an
// error of any kind, takes back what it wrote (see TextFiles::beginRecord).
// Lines of a scratch file are wrapped and converted once, as they come, in
// batches of kBatchSize characters, each followed by its empty lines; the
// notebook is opened, locked and judged at the end of the first batch, whose
// lines wait for it, under one header.
class NotebookRecord {
public:
    // waitForOthers false: a notebook locked by another program is error 70
    // at once (TextFiles::beginRecord).
    NotebookRecord(Program& program, bool oneVerse, bool waitForOthers = true)
        : program_(program), oneVerse_(oneVerse), waitForOthers_(waitForOthers) {}
    ~NotebookRecord() {
        if (begun_ && !kept_) program_.files.abandonRecord();
    }
    NotebookRecord(const NotebookRecord&) = delete;
    NotebookRecord& operator=(const NotebookRecord&) = delete;

    // Takes one line as read from the scratch file (without its line end).
    // True once the record has had all it takes: the end line "eof", or the
    // first batch of a one-verse save.
    bool addLine(std::string_view line) {
        removeTrailingSpaces(line);
        if (line == "eof") {
            endBatch();
            return done_ = true;
        }
        if (begun_) {
            // Wrapped and converted as it comes, straight into what is
            // written: room for three bytes a character, and for a line end
            // behind each piece, of one character at least but the last.
            makeRoom(5 * line.size() + 2);
            char* to = written_.data() + used_;
            wrapLine(line, [this, &to](std::string_view piece) {
                // A local pointer: stores of chars through `to` itself would
                // make it read again at every byte.
                char* at = to;
                if (utf8_) {
                    at += writeCp437LinesAsUtf8(at, piece);
                } else {
                    at += piece.copy(at, piece.size());
                }
                std::memcpy(at, "\r\n", 2);
                to = at + 2;
            });
            used_ = static_cast<std::size_t>(to - written_.data());
        } else {
            // Held until the notebook is judged, at the end of the batch.
            batch_.append(line).append("\r\n");
        }
        batchSize_ += line.size() + 2;
        if (batchSize_ >= kBatchSize) {
            endBatch();
            if (oneVerse_) done_ = true;
        }
        return done_;
    }

    // Writes what waits and keeps the record; the notebook stays open.
    void keep() {
        if (used_ > 0) writeWaiting();
        kept_ = true;
        program_.files.keepRecord();
    }

private:
    // Text in CP437, converted when the notebook is in UTF-8, or bytes as they are.
    void add(std::string_view text, bool converted = true) {
        makeRoom(3 * text.size());
        if (utf8_ && converted) {
            used_ += writeCp437LinesAsUtf8(written_.data() + used_, text);
        } else {
            text.copy(written_.data() + used_, text.size());
            used_ += text.size();
        }
    }

    // Room for `bytes` more behind the first used_ bytes of written_.
    void makeRoom(std::size_t bytes) {
        if (written_.size() < used_ + bytes) written_.resize(std::max(2 * written_.size(), used_ + bytes));
    }

    void writeWaiting() {
        program_.files.writeText(kNotebookChannel, std::string_view(written_.data(), used_));
        used_ = 0;
    }

    void endBatch() {
        if (batchSize_ == 0) return;
        batchSize_ = 0;
        if (!begun_) {
            TextFiles& files = program_.files;
            const AppState& s = program_.state;
            files.open(kNotebookFile, kNotebookChannel, FileMode::Append, FileGuard::OwnLinks);
            // Judged under the record's lock, on the notebook as this record
            // finds it.
            const FileIdentity held = files.beginRecord(kNotebookChannel, waitForOthers_);
            begun_ = true;
            const NotebookTail tail = judgeNotebook(kNotebookFile, held, program_.notebookVerdict);
            utf8_ = tail.utf8;
            add(tail.lineEnd, false);
            add(notebookHeader(s.notebook.saving == Saving::ReferenceVerse, s.version, s.scan.query.label));
            wrapBatch(batch_, wrapped_);
            add(wrapped_);
            wrapped_.clear();
        } else {
            add("\r\n", false);  // the batch's empty line
        }
        add("\r\n", false);
        if (used_ >= kNotebookBlock) writeWaiting();
    }

    Program& program_;
    const bool oneVerse_;
    const bool waitForOthers_;
    bool begun_ = false;  // the record's lock is held
    bool kept_ = false;
    bool done_ = false;
    // Text is wrapped in CP437 and converted as it is written, so the wrap
    // counts characters.
    bool utf8_ = true;
    // The first batch, in CP437, and its wrap; the batches after it go
    // straight into written_. batchSize_ counts the batch's characters.
    std::string batch_, wrapped_;
    std::size_t batchSize_ = 0;
    // The record's text not yet written, as the notebook takes it: the first
    // `used_` bytes of `written_`, which only grows, so that converting a
    // batch does not fill its room first.
    std::string written_;
    std::size_t used_ = 0;
};

namespace {

// Copies a scratch file into the notebook, one batch at a time, under one
// header. A one-verse save reads bibtemp2.txt and ends after its one batch; a
// save-all reads bibtempo.txt to its end line and then empties it.
void runSave(Program& program, bool oneVerse) {
    AppState& s = program.state;
    TextFiles& files = program.files;
    s.resultBuffer.clear();
    NotebookRecord record(program, oneVerse);
    files.open(oneVerse ? kVerseFile : kResultsFile, kScratchChannel, FileMode::Read, FileGuard::OwnFile);
    do files.readLine(kScratchChannel, s.notebook.scratchLine);
    while (!record.addLine(s.notebook.scratchLine));
    record.keep();
    files.close(kScratchChannel);
    // Only the search's own results are emptied: a one-verse save from
    // WordBrowse happens while bibtempo.txt is still being filled.
    if (!oneVerse) clearResults(files);
    files.close(kNotebookChannel);
}

}  // namespace

void saveOneVerse(Program& program, const std::string& line) {
    program.state.resultBuffer.clear();
    writeVerseFile(program.files, line);
    runSave(program, true);
    // WordBrowse puts its own state back when the call returns.
    if (program.state.notebook.saving == Saving::ReferenceVerse) program.state.notebook.saving = Saving::None;
}

void saveAllResults(Program& program) { runSave(program, false); }

std::string verseSavedLine() { return std::string("Verset enregistré dans "_cp437) + kNotebookFile + "."; }

SaveAllStream::SaveAllStream(Program& program) : program_(program) {}

SaveAllStream::~SaveAllStream() { stop(); }

bool SaveAllStream::start() {
    // Only a record that can be cut back is written while the scan may still
    // be cancelled or ended by a signal: a notebook that is a pipe or a
    // device is written at the end, in one go, as ever.
    struct stat info {};
    if (::stat(kNotebookFile, &info) == 0 ? !S_ISREG(info.st_mode) : errno != ENOENT) return false;
    TextFiles& files = program_.files;
    // A notebook another program is writing into is left to the end of the
    // search, which waits for it as any save does, once.
    record_ = std::make_unique<NotebookRecord>(program_, false, false);
    try {
        files.open(kResultsFile, kScratchChannel, FileMode::Read, FileGuard::OwnFile);
        for (;;) {
            take(files.buffered(kScratchChannel));
            files.consume(kScratchChannel, files.buffered(kScratchChannel).size());
            if (!record_ || !files.readMore(kScratchChannel)) break;
        }
    } catch (const NumberedError&) {
        stop();
    }
    files.close(kScratchChannel);
    return record_ != nullptr;
}

void SaveAllStream::take(std::string_view bytes) {
    if (!record_) return;
    try {
        // Lines as TextFiles::readLine gives them: up to a LF, without the CR
        // before it; a line cut between two calls waits in partial_.
        while (!bytes.empty() && !ended_) {
            const std::size_t nl = bytes.find('\n');
            std::string_view line;
            if (nl == std::string_view::npos) {
                partial_.append(bytes);
                return;
            }
            if (partial_.empty()) {
                line = bytes.substr(0, nl);
            } else {
                partial_.append(bytes.substr(0, nl));
                line = partial_;
            }
            bytes.remove_prefix(nl + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ended_ = record_->addLine(line);
            partial_.clear();
        }
    } catch (const NumberedError&) {
        stop();
    }
}

void SaveAllStream::takeLine(std::string_view line) {
    if (!record_ || ended_) return;
    try {
        if (!partial_.empty()) {
            partial_.append(line);
            line = partial_;
        }
        ended_ = record_->addLine(line);
        partial_.clear();
    } catch (const NumberedError&) {
        stop();
    }
}

void SaveAllStream::stop() {
    if (!record_) return;
    record_.reset();
    program_.files.close(kNotebookChannel);
    partial_.clear();
}

bool SaveAllStream::finish() {
    if (kept_) return true;
    if (!record_ || !ended_) {
        stop();
        return false;
    }
    try {
        record_->keep();
    } catch (const NumberedError&) {
        stop();
        return false;
    }
    record_.reset();
    kept_ = true;
    TextFiles& files = program_.files;
    files.close(kScratchChannel);
    clearResults(files);
    files.close(kNotebookChannel);
    program_.state.resultBuffer.clear();
    return true;
}

}  // namespace lumavers
