// The one kind of run-time failure the program reports: a numbered error,
// raised by Console and TextFile operations. It is caught, to be told, in two
// places only: the screen loop (app/ProgramLoop.cpp), which shows the error
// screen and starts the program again, and the one-shot mode
// (app/OneShot.cpp), which has no screen and says it on standard error.
//
// Elsewhere it is caught only where it is not the user's to see, and never
// swallowed when it is:
// - SaveAllStream (notebook/NotebookWriter.cpp) writes a save-all into the
//   notebook while the scan runs, to spare bibtempo.txt's write and read; a
//   failure there only stops it, its record cut back, and the save made from
//   bibtempo.txt at the end of the search meets the same error and raises it.
// - On the way out of a scan that an error stops (runWordScan, ScanResults in
//   wordsearch/WordScan.cpp, ResultsWriter's destructor in
//   notebook/ScratchFiles.cpp), what waits is drawn and written as far as it
//   can be, and the error that stopped the scan goes on to the loop: a second
//   error met while tidying up is dropped.
// - The hint under the end of a word search (wordsearch/SearchHint.cpp) counts
//   the verses of another query over the same books: a book that fails there
//   costs the hint only, and the next search meets the error.
// - The reading view's chapters (search/ChapterText.cpp) are read for a look
//   only: a book that cannot be opened is one the view has not, a book cut
//   short gives the verses read, and the browse or the search that reads the
//   book meets the error.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace lumavers {

struct NumberedError : std::runtime_error {
    NumberedError(int number, std::source_location where, std::string file = {})
        : std::runtime_error("error " + std::to_string(number)),
          number(number),
          line(static_cast<long>(where.line())),
          file(std::move(file)) {}
    int number;
    long line;         // source line of the failing call, shown on the error screen
    std::string file;  // the file that failed, when a file did; shown too
};

// Thrown when the program must end at once (a termination signal); never caught
// by the error trap.
struct ProgramExit {
    int exitCode;
};

}  // namespace lumavers
