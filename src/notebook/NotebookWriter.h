// Appends saved verses to the notebook lumavers.txt: a header block naming the
// mode, the version and the searched words, then the text wrapped at 79
// columns in batches of about 8000 characters, each followed by two empty
// lines. The notebook is only ever appended to, a record at a time, under
// its lock: a save that cannot finish cuts the notebook back to the size it
// had before, and a record after one that was cut starts on a line of its
// own. It is written in UTF-8, or in CP437 when it already holds CP437 text
// (NotebookEncoding.h); the text is wrapped in CP437 and converted as it is
// written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "program/Program.h"

namespace lumavers {

inline constexpr const char* kNotebookFile = "lumavers.txt";

// Saves one verse display line and returns; shows nothing. On entry the
// notebook state says whose verse it is (Saving::ReferenceVerse or
// Saving::FoundVerse).
void saveOneVerse(Program& program, const std::string& line);

// The line a browse shows under a verse saved with key e: « Verset enregistré
// dans lumavers.txt. » (CP437).
std::string verseSavedLine();

// Writes every verse of bibtempo.txt into the notebook, under one header, and
// empties bibtempo.txt; shows nothing.
void saveAllResults(Program& program);

class NotebookRecord;

// A save-all written while its scan runs on: given what bibtempo.txt holds
// when every verse is to be saved, then the lines the scan would give it
// after that, it writes into the notebook the record saveAllResults would
// write from the file, so the file need not be written nor read back. Any
// failure of the notebook stops it quietly, its record cut back:
// saveAllResults then does the save at the end of the search, from the file,
// and meets the error where it always did.
// Destroyed before finish, it cuts its record back (a cancel, an error, the
// end of the program).
class SaveAllStream {
public:
    explicit SaveAllStream(Program& program);
    ~SaveAllStream();
    SaveAllStream(const SaveAllStream&) = delete;
    SaveAllStream& operator=(const SaveAllStream&) = delete;

    // Takes what bibtempo.txt holds now. False when it cannot: the stream is
    // stopped.
    bool start();
    // The next bytes, or the next line without its line end, the scan would
    // give bibtempo.txt.
    void take(std::string_view bytes);
    void takeLine(std::string_view line);
    // At the end of the search, bibtempo.txt written to its end line: keeps
    // the record, empties bibtempo.txt and closes the notebook, as
    // saveAllResults does. False when the stream was stopped or fails here
    // (its record cut back): the save is then saveAllResults' to do. Once
    // it has kept its record, it answers true again.
    bool finish();
    // Neither stopped nor finished: still writing its record.
    bool running() const { return record_ != nullptr; }

private:
    void stop();

    Program& program_;
    std::unique_ptr<NotebookRecord> record_;  // none once stopped
    std::string partial_;                     // a line not yet ended
    bool ended_ = false;                      // the end line was taken
    bool kept_ = false;                       // finish kept the record
};

}  // namespace lumavers
