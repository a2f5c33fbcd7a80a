#include "textstore/BookFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "textstore/BookCatalogue.h"
#include "textstore/BookLine.h"
#include "textstore/VerseLine.h"

namespace lumavers {

namespace {

std::string withSlash(std::string folder) {
    // An empty name stays empty: it means the current folder, and a slash would turn it into the
    // root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// A book file is a file to read, or a link to one: a link to nothing or a
// folder by a book's name makes no folder of books.
// The names of the folder are read once (a folder without books would
// otherwise cost a look for each of the 66 names); only a name of a book is
// looked at closer.
bool holdsABookOf(const std::string& folder, std::string_view prefix) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        // A folder that may be entered but not listed: each name looked at.
        for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
            const std::string name = folder + bookFileName(prefix, BookCatalogue::kItems[book]);
            if (isPlainFile(name)) return true;
        }
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !name.ends_with(".txt")) continue;
        const std::string_view book = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const auto books = std::span(BookCatalogue::kItems).first(BookCatalogue::kBooks);
        if (std::find(books.begin(), books.end(), book) == books.end()) continue;
        if (isPlainFile(folder + std::string(name))) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::vector<std::string> bookSearchFolders(const char* bibleVariable, const std::string& library) {
    std::vector<std::string> folders;
    if (bibleVariable != nullptr) {
        std::string_view rest = bibleVariable;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // Without a colon left, npos makes this the whole rest. "a::b/" gives "a/" and "b/".
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) folders.push_back(withSlash(std::string(entry)));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    if (!library.empty()) folders.push_back(withSlash(library));
    return folders;
}

std::string installedLibrary(const std::string& programPath) {
    if (programPath.empty()) return {};
    // A bare "lumavers" has an empty parent path, which leaves "share/lumavers/bible", relative to
    // the current folder.
    const std::filesystem::path bin = std::filesystem::path(programPath).parent_path();
    return (bin.parent_path() / "share" / "lumavers" / "bible").string();
}

FileGuard readGuardOf(const std::string& folder) {
    struct stat info {};
    // A folder that cannot be looked at gets the guard of one that others may write into.
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return FileGuard::OwnLinks;
    const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // Only its owner may write into it: the user, or root, whom nothing stops.
    const bool trustedOwner = info.st_uid == ::geteuid() || info.st_uid == 0;
    // The user's own folder with mode 755 gives None; with 775 its group may write, which gives
    // OwnLinks.
    return trustedOwner && !othersWrite ? FileGuard::None : FileGuard::OwnLinks;
}

BookFolder findBookFolder(std::string_view prefix, const std::vector<std::string>& search) {
    std::string found;
    // found stays empty both when the current folder holds a book and when no folder does.
    if (!holdsABookOf("", prefix)) {
        for (const std::string& folder : search) {
            if (holdsABookOf(folder, prefix)) {
                found = folder;
                break;
            }
        }
    }
    return BookFolder{found, readGuardOf(found)};
}

std::string bookFileName(std::string_view prefix, std::string_view book) {
    std::string name(prefix);
    name += book;
    name += ".txt";
    return name;
}

std::string versionFileName(std::string_view prefix) { return bookFileName(prefix, "version"); }

void openBook(TextFiles& files, const BookFolder& folder, std::string_view prefix, std::string_view book,
              std::source_location where) {
    files.open(folder.file(bookFileName(prefix, book)), kBookChannel, FileMode::Read, folder.guard, where);
}

void readBookLine(TextFiles& files, std::string& line, std::source_location where) {
    files.readLine(kBookChannel, line, where);
    acceptUtf8BookLine(line);
}

void takeBookLine(std::string& line, std::string_view raw) {
    line.clear();
    appendBookLine(line, raw);
}

std::string_view takeDisplayLine(std::string& display, std::string_view book, std::string_view raw) {
    display.clear();
    toDisplayLine(display, book);
    // Kept as a length, 4 for "ge", because appending may move the storage; the view is made
    // afterwards and holds until display changes.
    const std::size_t tag = display.size();
    appendBookLine(display, raw);
    return std::string_view(display).substr(tag);
}

void appendBookLine(std::string& line, std::string_view raw) {
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    line += raw;
    // The text before it is ASCII: the conversion changes the line behind it alone.
    acceptUtf8BookLine(line);
}

}  // namespace lumavers
