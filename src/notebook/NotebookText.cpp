#include "notebook/NotebookText.h"

#include "console/Cp437.h"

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
    std::size_t start = 0;
    const std::size_t end = resultBuffer.size();
    for (;;) {
        wrapSlice.assign(resultBuffer, start, kWidth);
        // A line ends at a CR with its LF behind it (the LF may lie just past
        // the window); a CR alone is a character of the verse, like any other.
        std::size_t cr = wrapSlice.find('\r');
        while (cr != std::string::npos && (start + cr + 1 == end || resultBuffer[start + cr + 1] != '\n')) {
            cr = wrapSlice.find('\r', cr + 1);
        }
        if (cr != std::string::npos) {
            // The line, its CR and the LF behind it.
            wrappedText.append(resultBuffer, start, cr + 2);
            start += cr + 2;
            continue;
        }
        start += wrapSlice.size();
        if (start == end) {
            wrappedText += wrapSlice;
            wrappedText += "\r\n";
            break;
        }
        // A full window with more text behind it.
        std::size_t kept = wrapSlice.size();
        if (wrapSlice.back() != ' ') {
            const std::size_t space = wrapSlice.rfind(' ');
            if (space != std::string::npos) {
                kept = space + 1;
                start -= wrapSlice.size() - kept;
            }
        }
        wrappedText.append(wrapSlice, 0, kept);
        wrappedText += "\r\n";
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
