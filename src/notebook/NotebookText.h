// The text of the notebook, apart from any file: the header block that opens
// a record and the wrap of its verses at 79 columns. CP437 throughout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textstore/Version.h"

namespace lumavers {

inline constexpr std::size_t kWrapWidth = 79;

// Wraps one line (without its line end): calls piece(text) for each line it
// is written as, in order, each without its line end. A line of 79
// characters or more is broken after the 79th character when it is a space,
// else after the last space of its first 79, else after the 79th; what is
// left, empty when the break fell at its very end, is its last piece.
template <typename Piece>
void wrapLine(std::string_view line, Piece&& piece) {
    while (line.size() >= kWrapWidth) {
        std::size_t kept = kWrapWidth;
        if (line[kWrapWidth - 1] != ' ') {
            const std::size_t space = line.substr(0, kWrapWidth).rfind(' ');
            if (space != std::string_view::npos) kept = space + 1;
        }
        piece(line.substr(0, kept));
        line.remove_prefix(kept);
    }
    piece(line);
}

// Wraps one batch. resultBuffer holds whole lines, each ended by CR LF (a CR
// without its LF is text of the line); each is wrapped (wrapLine) and its
// pieces appended to wrappedText, each ended by CR LF, and the batch ends
// with one empty line. resultBuffer is left empty.
void wrapBatch(std::string& resultBuffer, std::string& wrappedText);

// The header block that opens a save, every line ended by CR LF, each
// underline as long as the title above it: the reference mode names only the
// version, the word mode also the searched words.
std::string notebookHeader(bool referenceMode, const Version& version, std::string_view queryLabel);

}  // namespace lumavers
