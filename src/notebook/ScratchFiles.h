// The two scratch files: bibtempo.txt collects the results of the word search
// in progress (kScratchChannel), bibtemp2.txt holds the one verse being saved
// (written on kNotebookChannel). Each operation opens, writes and closes its file,
// except the ResultsWriter of a running scan. They are opened with
// FileGuard::OwnFile: a link planted in their place, or a file of another
// user, is refused rather than written through.
#pragma once

#include <string>
#include <string_view>

#include "files/TextFile.h"

namespace lumavers {

inline constexpr const char* kResultsFile = "bibtempo.txt";
inline constexpr const char* kVerseFile = "bibtemp2.txt";

// Keeps the folder's scratch files to one run of the program: two copies
// started in one folder would write their results into the same two files
// and lose verses. Holds an exclusive lock (flock) on bibtempo.txt, which it
// creates empty when it is missing, from construction to destruction; the
// lock guards bibtemp2.txt too. The descriptor is closed across exec, so the
// editor never holds it.
class ScratchFilesLock {
public:
    enum class State {
        Held,       // this run has the scratch files to itself
        Busy,       // another run in this folder holds them
        Unguarded,  // no lock can be had (a folder that cannot be written, a
                    // file of another user or a link in bibtempo.txt's place, a
                    // file system without locks): the run goes on, and its
                    // saves meet their own errors
    };
    ScratchFilesLock();
    ~ScratchFilesLock();
    ScratchFilesLock(const ScratchFilesLock&) = delete;
    ScratchFilesLock& operator=(const ScratchFilesLock&) = delete;
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unguarded;
};

// Creates bibtempo.txt or cuts it to nothing.
void clearResults(TextFiles& files);
// Appends the text and one more line end to bibtempo.txt.
void flushResults(TextFiles& files, std::string_view text);
// Appends the text as it is, then the line "eof" when lastBook.
void appendBookResults(TextFiles& files, std::string_view text, bool lastBook);
// bibtemp2.txt becomes the line, then "eof".
void writeVerseFile(TextFiles& files, std::string_view line);

// The writes of a running scan to bibtempo.txt: the same bytes as
// flushResults and appendBookResults, gathered in memory and written in large
// blocks, the file kept open on kScratchChannel from the first block to close(). A
// scan that saves every verse writes a whole Bible's results in a few writes
// instead of one open and one write every 8000 characters.
class ResultsWriter {
public:
    explicit ResultsWriter(TextFiles& files) : files_(files) {}
    // Writes what still waits, ignoring any failure (an error is already on
    // its way when this is what writes it), and closes the file.
    ~ResultsWriter();
    ResultsWriter(const ResultsWriter&) = delete;
    ResultsWriter& operator=(const ResultsWriter&) = delete;

    // As flushResults and appendBookResults; the text may wait in memory.
    void flush(std::string_view text);
    void appendBook(std::string_view text, bool lastBook);
    // Writes what waits and closes the file: bibtempo.txt then holds every
    // result given. Raises the file's errors.
    void close();
    // Closes the file without writing what waits, for results about to be
    // cleared.
    void drop();

private:
    void writeIfFull();
    void write();

    TextFiles& files_;
    std::string waiting_;
    bool open_ = false;  // kScratchChannel is this writer's
};

}  // namespace lumavers
