#include "notebook/NotebookText.h"

#include "text/Cp437.h"

namespace lumavers {

namespace {

constexpr std::string_view kUnderline = "          ---------------------------------------";
constexpr std::string_view kLabel = "Résultat de votre recherche contenant: "_cp437;

struct HeaderMode {
    std::string_view title;
    std::string_view secondVersionIndent;
};
constexpr HeaderMode kWordMode{"          MODE DE RECHERCHE PAR MOT(S); VERSION (", "   "};
constexpr HeaderMode kReferenceMode{"          MODE DE RECHERCHE PAR RÉFÉRENCE; VERSION ("_cp437, "  "};

}  // namespace

void wrapBatch(std::string& resultBuffer, std::string& wrappedText) {
    const std::string_view text = resultBuffer;
    // A line ends at a CR with its LF behind it; a CR alone is a character of
    // the verse, like any other.
    const auto lineEndFrom = [text](std::size_t from) {
        for (std::size_t cr = text.find('\r', from); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
            if (cr + 1 < text.size() && text[cr + 1] == '\n') return cr;
        }
        return std::string_view::npos;
    };
    const auto written = [&wrappedText](std::string_view piece) { wrappedText.append(piece).append("\r\n"); };
    std::size_t start = 0;
    for (std::size_t end = lineEndFrom(0); end != std::string_view::npos; end = lineEndFrom(start)) {
        wrapLine(text.substr(start, end - start), written);
        start = end + 2;
    }
    // What follows the last line end: nothing, the batch's empty line.
    wrapLine(text.substr(start), written);
    resultBuffer.clear();
}

std::string notebookHeader(bool referenceMode, const Version& version, std::string_view queryLabel) {
    const HeaderMode& mode = referenceMode ? kReferenceMode : kWordMode;
    const std::string_view indent = version.id == VersionId::Second ? mode.secondVersionIndent : "";
    const std::string_view versionName = version.name;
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
