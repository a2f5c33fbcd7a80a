// Sequential text files in the working folder, opened on numbered channels
// (1 the book file, 2 a scratch file, 3 the notebook or the one-verse scratch
// file being written).
//
// Every failure raises a NumberedError carrying the source line of the call
// and the name of the file (none for a bad or closed channel):
// 53 missing file, 62 read past the last line, 70 permission denied, 61 disk
// full, 76 missing folder, 67 too many open files, 57 I/O error, 64 bad name,
// 55 channel already open, 52 bad channel, 75 a folder where a file is wanted
// (or, for reading, anything but a plain file: a pipe, a device).
// Lines are read without their CR LF (a lone LF ends a line too); writeLine
// ends lines with CR LF. Reading is buffered; every write reaches the file
// before the operation returns.
#pragma once

#include <array>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace lumavers {

enum class FileMode { Read, Write, Append };

class TextFiles {
public:
    static constexpr int kChannels = 3;

    TextFiles();
    ~TextFiles();
    TextFiles(const TextFiles&) = delete;
    TextFiles& operator=(const TextFiles&) = delete;

    void open(const std::string& name, int channel, FileMode mode,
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

private:
    struct Channel {
        int fd = -1;
        FileMode mode = FileMode::Read;
        std::string name;  // named by the errors of the channel
        std::vector<char> buffer;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    Channel& openChannel(int channel, std::source_location where);
    void writeAll(Channel& ch, std::string_view text, std::source_location where);

    std::array<Channel, kChannels> channels_;
};

}  // namespace lumavers
