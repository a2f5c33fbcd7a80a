/*
 * Keeps the prompt histories in one UTF-8 text file, historique.txt, oldest line first, each line
 * a letter for its kind, a tab and the text. load picks out one kind and converts it to CP437; add
 * rewrites the whole file under a lock. With an empty folder name, load gives nothing and add
 * returns false.
 */
#include "console/HistoryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/Console.h"
#include "files/Posix.h"
#include "files/UserFiles.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

char letterOf(LineHistory kind) {
    switch (kind) {
    case LineHistory::References: return 'r';
    case LineHistory::Titles: return 't';
    case LineHistory::Words: return 'm';
    case LineHistory::None: break;
    }
    return 0;
}

// The file's lines, as they stand; none when it cannot be read.
std::vector<std::string> fileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    // Lines without a tab in second place are skipped, so callers can rely on line[0] and
    // substr(2); the next add then writes the file without them.
    for (std::string line; std::getline(in, line);) {
        if (line.size() >= 2 && line[1] == '\t') lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

HistoryFile::HistoryFile() : folder_(userFolder("XDG_STATE_HOME", ".local/state")) {}

HistoryFile::HistoryFile(std::string folder) : folder_(std::move(folder)) {}

std::vector<std::string> HistoryFile::load(LineHistory kind) const {
    std::vector<std::string> lines;
    if (folder_.empty()) return lines;
    const char letter = letterOf(kind);
    for (const std::string& line : fileLines(folder_ + "/historique.txt")) {
        if (line[0] == letter) lines.push_back(utf8ToCp437(std::string_view(line).substr(2)));
    }
    return lines;
}

bool HistoryFile::add(LineHistory kind, const std::string& line) const {
    const char letter = letterOf(kind);
    // A line break inside the text would split the entry in two when the file is read back.
    if (folder_.empty() || letter == 0 || line.find('\n') != std::string::npos) return false;
    std::error_code ec;
    // A failure here is not looked at: without the folder, opening the lock file fails and add
    // returns false.
    std::filesystem::create_directories(folder_, ec);
    const std::string path = folder_ + "/historique.txt";
    // The lock: one copy at a time reads, adds and writes.
    const int lock = posix::openRetried((folder_ + "/historique.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return false;
    bool kept = false;
    if (posix::flockRetried(lock, LOCK_EX) == 0) {
        // Read only once the lock is held, so that a line another copy has just added is not lost
        // in the rewrite.
        std::vector<std::string> lines = fileLines(path);
        lines.push_back(std::string(1, letter) + '\t' + cp437ToUtf8(line));
        // Each kind its last lines: the oldest of this kind go first.
        std::size_t ofKind = 0;
        // With one line of this kind too many, the loop below skips the first it meets, ofKind
        // falls to kHistoryKept, and the rest stay.
        for (const std::string& l : lines) ofKind += l[0] == letter;
        std::string text;
        for (const std::string& l : lines) {
            if (l[0] == letter && ofKind > kHistoryKept) {
                --ofKind;
                continue;
            }
            text += l;
            text += '\n';
        }
        kept = writeWhole(path, text, 0600);
    }
    ::close(lock);
    return kept;
}

}  // namespace lumavers
