// What every screen entry works on: the AppState, the console, the files, the
// book catalogue and what is known of the notebook.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/Console.h"
#include "console/TextFile.h"
#include "notebook/NotebookEncoding.h"
#include "program/AppState.h"
#include "textstore/BookCatalogue.h"
#include "textstore/VersionNames.h"

namespace lumavers {

struct Program {
    Console& console;
    TextFiles& files;
    AppState state{};
    BookCatalogue catalogue{};
    // The folders where books are looked for after the current one
    // (bookSearchFolders): LUMAVERS_BIBLE's, then the installed library.
    std::vector<std::string> bookSearch{};

    // Finds the folder and the name of both versions (findVersion).
    void findVersions() {
        VersionPlace first = findVersion("s-", bookSearch);
        VersionPlace second = findVersion("d-", bookSearch);
        state.firstVersionFolder = std::move(first.folder);
        state.firstVersionName = std::move(first.name);
        state.secondVersionFolder = std::move(second.folder);
        state.secondVersionName = std::move(second.name);
    }
    // The notebook's encoding as last judged, so that a save looks only at
    // what was added since.
    NotebookEncoding notebookEncoding{};

    bool colourOn() const { return state.colourMode == "oui"; }
    // The program's colour change: foreground fg on cyan with a magenta border,
    // made only with colours on.
    void colour(int fg) {
        if (colourOn()) console.setColour(fg, 3, 5);
    }
};

}  // namespace lumavers
