#include "textstore/VersionNames.h"

#include <unistd.h>

#include <algorithm>

#include "files/Posix.h"
#include "files/TextFile.h"
#include "textstore/BookLine.h"

namespace lumavers {

namespace {

// A name is one short line; more than this is not read.
constexpr std::size_t kMostRead = 4096;

// The first line of a plain file, without its line end; empty when it cannot
// be read.
std::string firstLine(const std::string& name, FileGuard guard) {
    const int fd = openPlainFileToRead(name, guard);
    if (fd < 0) return {};
    std::string text(kMostRead, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = posix::readSome(fd, text.data() + got, text.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (text.find('\n') < got) break;
    }
    text.resize(got);
    ::close(fd);
    text.erase(std::min(text.find('\n'), text.size()));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // An editor's byte-order mark is no part of the name, whatever follows it.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

std::string readVersionName(VersionId id, const BookFolder& folder) {
    std::string line = firstLine(folder.file(versionFileName(versionPrefix(id))), folder.guard);
    acceptUtf8BookLine(line);
    std::string name = shownVersionName(line);
    if (name.empty()) name = builtInVersionName(id);
    return name;
}

std::string shownVersionName(std::string_view text, std::size_t width) {
    std::string name(text);
    for (char& c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = ' ';
    }
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.size() <= width) return name;
    constexpr std::string_view kCut = "...";
    const std::size_t room = width - kCut.size();
    std::size_t end = room;
    // Cut between words when a word would be split and enough is left.
    if (name[room] != ' ') {
        const std::size_t space = name.rfind(' ', room);
        if (space != std::string::npos && space >= room / 2) end = space;
    }
    name.erase(end);
    name.erase(name.find_last_not_of(" ,;:-(") + 1);
    return name + std::string(kCut);
}

}  // namespace lumavers
