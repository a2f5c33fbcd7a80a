// The one door to the books of a version: where they are read, the name of a
// book's file, its opening on the book channel and its lines as the program
// reads them.
//
// The folders are searched in order:
// the current folder, each folder of LUMAVERS_BIBLE (separated by colons),
// then the installed library, share/lumavers/bible beside the program's bin
// folder. A version's books and its version file are read from the first
// folder that holds a book file of that version, never from two; the
// notebook, the study files and the scratch files stay in the current folder.
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/TextFile.h"

namespace lumavers {

struct BookFolder {
    BookFolder() = default;
    BookFolder(std::string folder, FileGuard readGuard) : path(std::move(folder)), guard(readGuard) {}

    std::string path;  // "" for the current folder, else a folder ending with "/"
    // OwnLinks where someone else could have planted a link: a folder that
    // another user than root owns, or that others may write into.
    FileGuard guard = FileGuard::None;

    // The name to open a file of the folder by.
    std::string file(std::string_view name) const { return path + std::string(name); }
};

// The folders searched after the current one: those of bibleVariable (the
// value of LUMAVERS_BIBLE, may be null; empty entries are skipped), then
// library (skipped when empty). Each ends with "/".
std::vector<std::string> bookSearchFolders(const char* bibleVariable, const std::string& library);

// The installed library of the program whose executable is programPath:
// share/lumavers/bible in the folder above the program's own ("/usr/bin/lumavers"
// gives "/usr/share/lumavers/bible"). Empty for an empty path.
std::string installedLibrary(const std::string& programPath);

// The folder of the books of the version prefix: the current folder when it
// holds a book file of the version (one of the 66 names, a file or a link to
// one; not a folder, not a link to nothing), else the first of search that does; the current folder when none does (its books are then
// missing). Never fails.
BookFolder findBookFolder(std::string_view prefix, const std::vector<std::string>& search);

// The guard for the files read from folder ("" the current folder).
FileGuard readGuardOf(const std::string& folder);

// The file of a book of a version: "s-jn.txt" for prefix "s-" and "jn".
std::string bookFileName(std::string_view prefix, std::string_view book);
// The version file beside its books, whose first line names the version:
// "s-version.txt" for prefix "s-".
std::string versionFileName(std::string_view prefix);

// Opens the book ("jn") of the version prefix, in its folder, on kBookChannel
// to read. Errors as TextFiles::open, with the caller's source line.
void openBook(TextFiles& files, const BookFolder& folder, std::string_view prefix, std::string_view book,
              std::source_location where = std::source_location::current());

// The next line of the book open on kBookChannel, in the form the program
// reads every book line in (acceptUtf8BookLine). Errors as
// TextFiles::readLine, with the caller's source line.
void readBookLine(TextFiles& files, std::string& line, std::source_location where = std::source_location::current());

// line becomes the book line raw as a block read found it (its CR still on),
// in the form readBookLine gives it.
void takeBookLine(std::string& line, std::string_view raw);
// Appends to line the book line raw as a block read found it (its CR still
// on), in the form readBookLine gives it. What line holds already is ASCII
// (empty, or a verse's tag).
void appendBookLine(std::string& line, std::string_view raw);
// display becomes the verse display line of the book line raw as a block read
// found it: the book's tag ("-GE "), then the line as appendBookLine gives it.
// Returns the line behind the tag, which is what a search looks at.
std::string_view takeDisplayLine(std::string& display, std::string_view book, std::string_view raw);

}  // namespace lumavers
