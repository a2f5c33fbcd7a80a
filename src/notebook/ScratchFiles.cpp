#include "notebook/ScratchFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/Posix.h"

namespace lumavers {

namespace {

// What a ResultsWriter gathers before it writes.
constexpr std::size_t kResultsBlock = 64 * 1024;

}  // namespace

ScratchFilesLock::ScratchFilesLock() {
    // Opened as the scratch files are (no link, only the user's own file), but
    // never cut: another run may be filling it.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = posix::openRetried(kResultsFile, O_RDWR | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        fd = posix::openRetried(kResultsFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink > 1) {
        ::close(fd);
        return;
    }
    if (posix::flockRetried(fd, LOCK_EX | LOCK_NB) != 0) {
        state_ = errno == EWOULDBLOCK ? State::Busy : State::Unguarded;
        ::close(fd);
        return;
    }
    fd_ = fd;
    state_ = State::Held;
}

ScratchFilesLock::~ScratchFilesLock() {
    if (fd_ >= 0) ::close(fd_);
}

void clearResults(TextFiles& files) {
    // Already empty, and a plain file of the user's own that the user may
    // write: opening it to cut it would change nothing (a search that finds
    // nothing would pay a few calls more). Anything else takes the guarded
    // open, with its refusals.
    struct stat info {};
    if (::lstat(kResultsFile, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 && info.st_nlink == 1 &&
        info.st_uid == ::geteuid() && ::faccessat(AT_FDCWD, kResultsFile, W_OK, AT_EACCESS) == 0) {
        return;
    }
    files.open(kResultsFile, kScratchChannel, FileMode::Write, FileGuard::OwnFile);
    files.close(kScratchChannel);
}

void flushResults(TextFiles& files, std::string_view text) {
    files.open(kResultsFile, kScratchChannel, FileMode::Append, FileGuard::OwnFile);
    files.writeLine(kScratchChannel, text);
    files.close(kScratchChannel);
}

void appendBookResults(TextFiles& files, std::string_view text, bool lastBook) {
    files.open(kResultsFile, kScratchChannel, FileMode::Append, FileGuard::OwnFile);
    files.writeText(kScratchChannel, text);
    if (lastBook) files.writeLine(kScratchChannel, "eof");
    files.close(kScratchChannel);
}

void writeVerseFile(TextFiles& files, std::string_view line) {
    files.open(kVerseFile, kNotebookChannel, FileMode::Write, FileGuard::OwnFile);
    files.writeLine(kNotebookChannel, line);
    files.writeLine(kNotebookChannel, "eof");
    files.close(kNotebookChannel);
}

ResultsWriter::~ResultsWriter() {
    try {
        close();
    } catch (...) {
        if (open_) files_.close(kScratchChannel);
    }
}

void ResultsWriter::flush(std::string_view text) {
    waiting_.append(text).append("\r\n");
    writeIfFull();
}

void ResultsWriter::appendBook(std::string_view text, bool lastBook) {
    waiting_.append(text);
    if (lastBook) waiting_.append("eof\r\n");
    writeIfFull();
}

void ResultsWriter::close() {
    if (!waiting_.empty()) write();
    if (open_) files_.close(kScratchChannel);
    open_ = false;
}

void ResultsWriter::drop() {
    waiting_.clear();
    close();
}

void ResultsWriter::writeIfFull() {
    if (waiting_.size() >= kResultsBlock) write();
}

void ResultsWriter::write() {
    try {
        if (!open_) {
            files_.open(kResultsFile, kScratchChannel, FileMode::Append, FileGuard::OwnFile);
            open_ = true;
        }
        files_.writeText(kScratchChannel, waiting_);
    } catch (...) {
        // A write that failed is not tried again by the destructor.
        waiting_.clear();
        throw;
    }
    waiting_.clear();
}

}  // namespace lumavers
