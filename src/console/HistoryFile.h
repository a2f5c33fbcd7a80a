// The lines typed at the prompts, kept across runs in the user's state
// folder ($XDG_STATE_HOME/lumavers/, else ~/.local/state/lumavers/), never in
// the working folder: Up at a prompt brings back the last run's lines too.
//
// One file, historique.txt, in UTF-8, a line for each line typed: the
// prompt's letter (r the reference prompt, t the title prompt, m the word
// prompt), a tab, the line. Each kind keeps its last kHistoryKept lines. A
// line is added under a lock, to what the file holds then (another copy, in
// another folder, may have added its own), and the file written whole
// beside it and renamed over it: a crash leaves the old file or the new one,
// never a torn one. A file that cannot be read or written costs the history,
// never the run.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace lumavers {

enum class LineHistory;

class HistoryFile {
public:
    static constexpr std::size_t kHistoryKept = 500;

    // The file in the user's state folder; none (an empty path) when neither
    // XDG_STATE_HOME nor HOME tells where it is.
    HistoryFile();
    // The file in folder (for the tests).
    explicit HistoryFile(std::string folder);

    // The lines of each kind the file holds (CP437), oldest first; none
    // when it cannot be read.
    std::vector<std::string> load(LineHistory kind) const;
    // Adds a line (CP437) of a kind; false when it could not be kept.
    bool add(LineHistory kind, const std::string& line) const;

private:
    std::string folder_;
};

}  // namespace lumavers
