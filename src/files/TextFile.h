// Sequential text files in the working folder, opened on numbered channels
// (1 the book file, 2 a scratch file, 3 the notebook or the one-verse scratch
// file being written).
//
// Every failure raises a NumberedError carrying the source line of the call
// and the name of the file (none for a bad or closed channel):
// 53 missing file, 62 read past the last line, 70 permission denied, 61 disk
// full, 76 missing folder, 67 too many open files, 57 I/O error, 64 bad name,
// 55 channel already open, 52 bad channel, 75 a folder where a file is wanted
// (or, for reading, anything but a plain file: a pipe, a device), a link that
// loops or that the guard of the open refuses.
// Lines are read without their CR LF (a lone LF ends a line too), and a UTF-8
// byte-order mark at the very start of a file is not read at all; writeLine
// ends lines with CR LF. Reading is buffered; every write reaches the file
// before the operation returns.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace lumavers {

enum class FileMode { Read, Write, Append };

// The number of the error for a failed system call on a file (errno err):
// 53 for a file not found when opening it to read, 61 for a full disk...
int errorNumberForErrno(int err, bool openingForRead);

// Which file is open, and how long it is.
struct FileIdentity {
    bool plain = false;  // a plain file; nothing else below is known of another kind
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
};

// What open checks about who made the file, for files that another user who
// can write into the folder could have planted there.
enum class FileGuard {
    None,      // anything is opened: a link, a file of any owner (book files
               // in a folder only the user can write into)
    OwnFile,   // the program's own files: a link or a second name of a file
               // (a hard link) is refused (75), so is a file owned by another
               // user (70); with Write the file is cut only once checked
    OwnLinks,  // the notebook, and the books of a folder others can write
               // into: a link is followed only when the user owns it (else
               // 75); the file itself may be shared
};

// Opens name read-only, without waiting on a FIFO, when it is a plain file;
// -1 when it is missing, cannot be opened, is another kind of file or is a
// link that the guard refuses (None and OwnLinks only). For the small files
// read quietly, outside the numbered errors (the version names, the
// notebook's encoding).
int openPlainFileToRead(const std::string& name, FileGuard guard = FileGuard::None);
// Whether name is a plain file, a link to one followed.
bool isPlainFile(const std::string& name);

// The program's channels, by what each one holds.
inline constexpr int kBookChannel = 1;      // the book being read
inline constexpr int kScratchChannel = 2;   // bibtempo.txt written, or a scratch file read back for a save
inline constexpr int kNotebookChannel = 3;  // the notebook a record goes to, or bibtemp2.txt written

class TextFiles {
public:
    static constexpr int kChannels = 3;

    // The least and the most a read of a file asks for.
    static constexpr std::size_t kBlock = 64 * 1024;
    static constexpr std::size_t kWholeFile = 512 * 1024;

    // A file opened for reading is read in one read when it fits in
    // largestRead bytes (a book of a Bible does), else in reads of that many;
    // the buffer keeps the size of the largest file read so far, within that.
    // Tests give kBlock, to bring the end of a read within reach of small files.
    // Not explicit: a record that holds a TextFiles can be made with {}.
    TextFiles() : TextFiles(kWholeFile) {}
    explicit TextFiles(std::size_t largestRead);
    ~TextFiles();
    TextFiles(const TextFiles&) = delete;
    TextFiles& operator=(const TextFiles&) = delete;

    void open(const std::string& name, int channel, FileMode mode, FileGuard guard = FileGuard::None,
              std::source_location where = std::source_location::current());
    // Reads the next line into `line` (reusing its storage).
    void readLine(int channel, std::string& line, std::source_location where = std::source_location::current());
    std::string readLine(int channel, std::source_location where = std::source_location::current());
    // Block reading, for a reader that looks at many lines at once. The bytes
    // read but not yet taken; kReadSlack bytes behind them can be read too
    // (they mean nothing).
    std::string_view buffered(int channel, std::source_location where = std::source_location::current());
    // Takes the first n buffered bytes as read.
    void consume(int channel, std::size_t n);
    // Reads on behind the buffered bytes, which move to the front of the
    // buffer; the buffer grows only when they fill it (a line longer than a
    // block). False at the end of the file, with nothing read.
    bool readMore(int channel, std::source_location where = std::source_location::current());
    static constexpr std::size_t kReadSlack = 128;

    void writeText(int channel, std::string_view text, std::source_location where = std::source_location::current());
    void writeLine(int channel, std::string_view text, std::source_location where = std::source_location::current());
    void close(int channel);
    void closeAll();
    bool isOpen(int channel) const;

    // A record written on a channel open for writing is whole or absent. begin
    // takes the file's lock (flock), waiting while another program holds it,
    // so that the records of two programs never interleave, and remembers
    // where the file then ends (only a plain file: what went into a pipe or a
    // device cannot be taken back); abandon cuts the file back there; both
    // keep and abandon give the lock back. One record is pending at a time;
    // closing its channel keeps it. A lock held by another for more than
    // kRecordLockWait seconds is error 70 (a file system without locks is
    // written without one); with waitForOthers false, a lock held by another
    // is error 70 at once. Returns the file as the record found it.
    FileIdentity beginRecord(int channel, std::source_location where = std::source_location::current()) {
        return beginRecord(channel, true, where);
    }
    FileIdentity beginRecord(int channel, bool waitForOthers,
                             std::source_location where = std::source_location::current());
    void abandonRecord();
    void keepRecord();
    static constexpr int kRecordLockWait = 30;

private:
    struct Channel {
        int fd = -1;
        FileMode mode = FileMode::Read;
        std::string name;  // named by the errors of the channel
        std::vector<char> buffer;
        std::size_t begin = 0;
        std::size_t end = 0;
        bool atStart = false;  // nothing read yet
    };
    static void skipByteOrderMark(Channel& ch);
    Channel& openChannel(int channel, std::source_location where);
    void writeAll(Channel& ch, std::string_view text, std::source_location where);
    void waitForLock(int fd, bool wait, std::source_location where);
    std::string channelNamed(int fd) const;

    std::array<Channel, kChannels> channels_;
    std::size_t largestRead_;
};

// Cuts the file of the pending record back to its mark, if a record is
// pending; safe to call from a signal handler, before the program dies.
void abandonPendingRecord() noexcept;

}  // namespace lumavers
