#include "notebook/NotebookWriter.h"

#include "console/Cp437.h"
#include "notebook/NotebookEncoding.h"
#include "notebook/ScratchFiles.h"

namespace lumavers {

namespace {

constexpr std::size_t kWidth = 79;
// A batch is wrapped and written once the text read reaches this size.
constexpr std::size_t kBatchSize = 8000;

constexpr std::string_view kClosingMessage = "                    <<<<<<<< Fin de la recherche. >>>>>>>>";
constexpr std::string_view kUnderline = "          ---------------------------------------";
constexpr std::string_view kLabel = "Résultat de votre recherche contenant: "_cp437;

struct HeaderMode {
    std::string_view title;
    std::string_view secondVersionIndent;
};
constexpr HeaderMode kWordMode{"          MODE DE RECHERCHE PAR MOT(S); VERSION (", "   "};
constexpr HeaderMode kReferenceMode{"          MODE DE RECHERCHE PAR RÉFÉRENCE; VERSION ("_cp437, "  "};

void removeTrailingSpaces(std::string& line) {
    const std::size_t last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
}

// Reads lines into resultBuffer until it reaches a batch or the end line.
// True when the end line was read.
bool readBatch(TextFiles& files, AppState& s) {
    for (;;) {
        files.readLine(2, s.scratchLine);
        removeTrailingSpaces(s.scratchLine);
        if (s.scratchLine == "eof") return true;
        s.resultBuffer += s.scratchLine;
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
    s.wrappedText.clear();
    s.wrapSlice.clear();
    s.headerPending = "1";
    // Text is wrapped in CP437 and converted as it is written, so the wrap
    // counts characters.
    const bool utf8 = notebookTakesUtf8(kNotebookFile);
    const auto inNotebook = [utf8](const std::string& text) { return utf8 ? cp437LinesToUtf8(text) : text; };
    RecordInProgress record{files};
    files.open(oneVerse ? kVerseFile : kResultsFile, 2, FileMode::Read, FileGuard::OwnFile);
    for (;;) {
        const bool atEnd = readBatch(files, s);
        if (!s.resultBuffer.empty()) {
            wrapBatch(s.resultBuffer, s.wrappedText, s.wrapSlice);
            if (s.headerPending == "1") {
                s.headerPending = "0";
                files.open(kNotebookFile, 3, FileMode::Append, FileGuard::OwnLinks);
                files.beginRecord(3);
                files.writeText(3, inNotebook(notebookHeader(s.refSaveFlag == "1", s.versionPrefix,
                                                             s.versionName, s.queryLabel)));
            }
            files.writeLine(3, inNotebook(s.wrappedText));
            s.wrappedText.clear();
            if (oneVerse) break;
        }
        if (atEnd) break;
    }
    record.keep();
    files.close(2);
    // Only the search's own results are emptied: a one-verse save from
    // WordBrowse happens while bibtempo.txt is still being filled.
    if (!oneVerse) clearResults(files);
    files.close(3);
    s.resultBuffer.clear();
    s.wrapSlice.clear();
    s.wrappedText.clear();
}

}  // namespace

void wrapBatch(std::string& resultBuffer, std::string& wrappedText, std::string& wrapSlice) {
    // `start` is the front of the text still to wrap: moving it on stands for
    // taking characters off the front of resultBuffer, moving it back for
    // putting them back, so a batch is wrapped without shifting the buffer.
    std::size_t start = 0;
    const std::size_t end = resultBuffer.size();
    for (;;) {
        wrapSlice.assign(resultBuffer, start, kWidth);
        // A line ends at a CR with its LF behind it (the LF may lie just past
        // the window); a CR alone is a character of the verse, like any other.
        std::size_t cr = wrapSlice.find('\r');
        while (cr != std::string::npos && (start + cr + 1 == end || resultBuffer[start + cr + 1] != '\n')) {
            cr = wrapSlice.find('\r', cr + 1);
        }
        if (cr != std::string::npos) {
            // The line, its CR and the LF behind it.
            wrappedText.append(resultBuffer, start, cr + 2);
            start += cr + 2;
            continue;
        }
        start += wrapSlice.size();
        if (start == end) {
            wrappedText += wrapSlice;
            wrappedText += "\r\n";
            break;
        }
        // A full window with more text behind it.
        std::size_t kept = wrapSlice.size();
        if (wrapSlice.back() != ' ') {
            const std::size_t space = wrapSlice.rfind(' ');
            if (space != std::string::npos) {
                kept = space + 1;
                start -= wrapSlice.size() - kept;
            }
        }
        wrappedText.append(wrapSlice, 0, kept);
        wrappedText += "\r\n";
    }
    resultBuffer.clear();
}

std::string notebookHeader(bool referenceMode, std::string_view versionPrefix, std::string_view versionName,
                           std::string_view queryLabel) {
    const HeaderMode& mode = referenceMode ? kReferenceMode : kWordMode;
    const std::string_view indent = versionPrefix == "d-" ? mode.secondVersionIndent : "";
    // The underline is as long as the title above it, whatever the name.
    const std::size_t tail = mode.title.size() - kUnderline.size() + versionName.size() + 2;
    std::string header;
    header.append(78, '=').append("\r\n");
    header.append(indent).append(mode.title).append(versionName).append(").\r\n");
    header.append(indent).append(kUnderline).append(tail, '-').append("\r\n");
    if (!referenceMode) header.append(10, ' ').append(indent).append(kLabel).append(queryLabel).append("\r\n");
    header.append("\r\n");
    return header;
}

void saveOneVerse(Program& program, const std::string& line) {
    program.state.resultBuffer.clear();
    writeVerseFile(program.files, line);
    runSave(program, true);
    // WordBrowse puts its own flag back when the call returns.
    if (program.state.wordSaveFlag != "1") program.state.refSaveFlag = "0";
}

Entry finishWordSearch(Program& program) {
    AppState& s = program.state;
    if (s.saveAllFlag == "1") {
        s.saveAllFlag = "0";
        runSave(program, false);
    }
    program.colour(14);
    program.console.printLine(kClosingMessage);
    program.console.dropWaitingKeys();
    clearResults(program.files);
    program.colour(8);
    return Entry::WordPrompt;
}

}  // namespace lumavers
