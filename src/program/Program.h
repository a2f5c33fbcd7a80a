// What every screen entry works on: the AppState, the console, the files, the
// book catalogue and what is known of the notebook.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/Console.h"
#include "files/TextFile.h"
#include "program/AppState.h"
#include "program/SettingsFile.h"
#include "textstore/BookCatalogue.h"
#include "textstore/Version.h"

namespace lumavers {

// What the last save learnt of the notebook's encoding (judgeNotebook,
// notebook/NotebookEncoding.h), so that the next one looks only at what was
// added since.
struct NotebookVerdict {
    bool valid = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;         // judged up to here
    std::int64_t resumeAt = 0;     // where a sequence cut by the end of the file begins, else size
    bool highByte = false;         // a byte of 0x80 or more outside any valid sequence
    bool sequence = false;         // a valid UTF-8 sequence of two bytes or more
    std::array<char, 16> last{};   // the bytes just before size
    int lastLength = 0;
};

// What the command line asked of the screens: the answer to the colour
// question (--couleur), and a reference to open on (lumavers jean 3.16).
struct StartOptions {
    std::optional<bool> colour;   // asked when nothing; given again at each restart
    std::string reference;        // CP437, lower-cased; "" for none; shown once
    VersionId version = VersionId::First;
    const SettingsFile* settings = nullptr;  // Program::settings
    // The study file installed with the program, that key f copies into a
    // folder without one; "" for none.
    std::string studyText;
};

struct Program {
    Console& console;
    TextFiles& files;
    AppState state{};
    BookCatalogue catalogue{};
    // The folders where books are looked for after the current one
    // (bookSearchFolders): LUMAVERS_BIBLE's, then the installed library.
    std::vector<std::string> bookSearch{};
    StartOptions start{};
    // Where the accent rule switched at the word prompt is kept; none (the
    // tests) keeps it for the run only.
    const SettingsFile* settings = nullptr;

    // Finds the folder and the name of both versions (findVersion).
    void findVersions() {
        state.versions.first = findVersion(VersionId::First, bookSearch);
        state.versions.second = findVersion(VersionId::Second, bookSearch);
    }
    NotebookVerdict notebookVerdict{};

    bool colourOn() const { return state.colourMode; }
    // The program's colour change: foreground fg on cyan with a magenta border,
    // made only with colours on.
    void colour(int fg) {
        if (colourOn()) console.setColour(fg, 3, 5);
    }
};

}  // namespace lumavers
