#include "notebook/NotebookText.h"

#include <algorithm>

#include "text/Cp437.h"

namespace lumavers {

namespace {

constexpr std::size_t kWidth = 79;

constexpr std::string_view kUnderline = "          ---------------------------------------";
constexpr std::string_view kLabel = "Résultat de votre recherche contenant: "_cp437;

struct HeaderMode {
    std::string_view title;
    std::string_view secondVersionIndent;
};
constexpr HeaderMode kWordMode{"          MODE DE RECHERCHE PAR MOT(S); VERSION (", "   "};
constexpr HeaderMode kReferenceMode{"          MODE DE RECHERCHE PAR RÉFÉRENCE; VERSION ("_cp437, "  "};

}  // namespace

void wrapBatch(std::string& resultBuffer, std::string& wrappedText, std::string& wrapSlice) {
    // `start` is the front of the text still to wrap: moving it on stands for
    // taking characters off the front of resultBuffer, moving it back for
    // putting them back, so a batch is wrapped without shifting the buffer.
    // Each line's end is looked for once, not in every window of it.
    const std::string_view text = resultBuffer;
    // A line ends at a CR with its LF behind it (the LF may lie just past
    // the window); a CR alone is a character of the verse, like any other.
    const auto lineEndFrom = [text](std::size_t from) {
        for (std::size_t cr = text.find('\r', from); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
            if (cr + 1 < text.size() && text[cr + 1] == '\n') return cr;
        }
        return std::string_view::npos;
    };
    std::size_t start = 0;
    std::size_t lineEnd = lineEndFrom(0);
    for (;;) {
        const std::size_t window = std::min(kWidth, text.size() - start);
        if (lineEnd != std::string_view::npos && lineEnd - start < window) {
            // The line, its CR and the LF behind it.
            wrappedText.append(text.substr(start, lineEnd + 2 - start));
            start = lineEnd + 2;
            lineEnd = lineEndFrom(start);
            continue;
        }
        if (start + window == text.size()) {
            wrapSlice.assign(text.substr(start, window));
            wrappedText += wrapSlice;
            wrappedText += "\r\n";
            break;
        }
        // A full window with more text behind it; the line end lies beyond it.
        std::size_t kept = window;
        if (text[start + window - 1] != ' ') {
            const std::size_t space = text.substr(start, window).rfind(' ');
            if (space != std::string_view::npos) kept = space + 1;
        }
        wrappedText.append(text.substr(start, kept));
        wrappedText += "\r\n";
        start += kept;
    }
    resultBuffer.clear();
}

std::string notebookHeader(bool referenceMode, std::string_view versionPrefix, std::string_view versionName,
                           std::string_view queryLabel) {
    const HeaderMode& mode = referenceMode ? kReferenceMode : kWordMode;
    const std::string_view indent = versionPrefix == "d-" ? mode.secondVersionIndent : "";
    // The underline is as long as the title above it, whatever the name.
    const std::size_t tail = mode.title.size() - kUnderline.size() + versionName.size() + 2;
    std::string header;
    header.append(78, '=').append("\r\n");
    header.append(indent).append(mode.title).append(versionName).append(").\r\n");
    header.append(indent).append(kUnderline).append(tail, '-').append("\r\n");
    if (!referenceMode) header.append(10, ' ').append(indent).append(kLabel).append(queryLabel).append("\r\n");
    header.append("\r\n");
    return header;
}

}  // namespace lumavers
