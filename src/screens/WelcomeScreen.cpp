#include <array>
#include <string>

#include "screens/CommonCommands.h"
#include "screens/ShellScreens.h"
#include "text/Cp437.h"
#include "textstore/VersionNames.h"

namespace lumavers {

namespace {

constexpr std::string_view kDecoration = "*♥*"_cp437;
// Colour 3 is left out: fifteen hearts of three bytes take 45 columns, which with the 16 and 17
// spaces around them fill the 78 between the edges.
constexpr std::array<int, 15> kRainbow = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Added to a colour from 0 to 15, this gives 16 to 31, the range that the terminal draws as
// blinking.
constexpr int kBlinking = 16;

// A box row: the text centred between the two edges, 80 characters in all.
std::string boxRow(std::string_view text) {
    const std::size_t inner = 78;
    // The text must not exceed 78 bytes, or this unsigned subtraction wraps round to a huge
    // padding. When the space left is odd the extra blank goes to the right: 75 bytes get 1 on the
    // left and 2 on the right.
    const std::size_t left = (inner - text.size()) / 2;
    std::string row = std::string("║"_cp437);
    row.append(left, ' ');
    row.append(text);
    row.append(inner - left - text.size(), ' ');
    row.append("║"_cp437);
    return row;
}

// Each edge argument is expected to be a single CP437 byte, which with the 78 bars makes 80
// columns.
std::string edgeRow(std::string_view left, std::string_view right) {
    std::string row(left);
    for (int n = 0; n < 78; ++n) row.append("═"_cp437);
    row.append(right);
    return row;
}

// Rows 7-9: the credit and the notice; rows 11-14 and 18-22: two panels on
// where the Bibles come from, the programs they name shown in light blue.
constexpr std::string_view kFirstProgram = "lumavers-import";
constexpr std::string_view kSecondProgram = "SWORD";
constexpr std::array<std::string_view, 3> kNoticeRows = {
    "Conçu et programmé par l'équipe Lumavers"_cp437,
    "Programme gratuit : copiez-le et donnez-le librement, mais ne le vendez pas."_cp437,
    "Les textes bibliques restent la propriété de leurs éditeurs respectifs."_cp437,
};
// The first row names the versions in use; this one when they are the Bibles
// that come with Lumavers.
constexpr std::string_view kBuiltInRow = "Livrées avec Lumavers : Louis Segond 1910 (s) et Darby (d). lumavers-import"_cp437;
constexpr std::string_view kBuiltInFirst = "Louis Segond 1910";
constexpr std::string_view kBuiltInSecond = "Bible J.N. Darby";
constexpr std::array<std::string_view, 3> kFirstPanel = {
    "en ajoute d'autres : lumavers-import SOURCE s- DOSSIER écrit les 66 livres."_cp437,
    "Il est installé avec Lumavers ; allez dans ce DOSSIER et lancez lumavers :"_cp437,
    "les livres d'un dossier passent avant les Bibles livrées avec Lumavers."_cp437,
};
constexpr std::array<std::string_view, 5> kSecondPanel = {
    "SOURCE : un fichier USFM, OSIS ou Zefania, ou un module SWORD installé."_cp437,
    "Les Bibles libres se publient le plus souvent en USFM ; les modules SWORD"_cp437,
    "se lisent avec le paquet lumavers-import-sword, en plus de Lumavers."_cp437,
    "Debian fournit sword-text-kjv, sword-text-web et sword-text-sparv ; voir"_cp437,
    "« Utiliser une vraie Bible » dans le README et : man lumavers-import"_cp437,
};

constexpr bool fitsBox(auto rows) {
    for (std::string_view row : rows)
        if (row.size() > 78) return false;
    return true;
}
static_assert(fitsBox(kNoticeRows) && fitsBox(kFirstPanel) && fitsBox(kSecondPanel) &&
              fitsBox(std::array{kBuiltInRow}));

// The first row of the first panel: the names of the two versions in use
// (the books of the current folder or of LUMAVERS_BIBLE when they are there),
// each cut short when both would not fit the box with a blank at each end.
std::string versionsInUseRow(const VersionPair& versions) {
    if (versions.first.name == kBuiltInFirst && versions.second.name == kBuiltInSecond) return std::string(kBuiltInRow);
    constexpr std::string_view kLead = "En usage : ";
    constexpr std::string_view kBetween = " (s) et ";
    const std::string tail = " (d). " + std::string(kFirstProgram);
    const std::size_t room = 76 - kLead.size() - kBetween.size() - tail.size();
    std::string first = versions.first.name, second = versions.second.name;
    if (first.size() + second.size() > room) {
        // The shorter keeps its length when the longer can take the rest.
        const std::size_t half = room / 2;
        if (first.size() <= half) {
            second = shownVersionName(second, room - first.size());
        } else if (second.size() <= half) {
            first = shownVersionName(first, room - second.size());
        } else {
            first = shownVersionName(first, half);
            second = shownVersionName(second, room - first.size());
        }
    }
    return std::string(kLead) + first + std::string(kBetween) + second + tail;
}

// Writes a box row; with colours on, each occurrence of the program's name is
// in light blue.
void writePanelRow(Program& program, std::string_view text, std::string_view name) {
    const std::string row = boxRow(text);
    if (!program.colourOn()) {
        program.console.printLine(row);
        return;
    }
    std::string_view rest = row;
    // Each pass prints the text before the name, then the name in its colour, and drops both from
    // the view. The name must not be empty: find would then succeed at 0 for ever without
    // shortening the rest. The view points into row, which has to outlive the loop.
    for (std::size_t at; (at = rest.find(name)) != std::string_view::npos;) {
        program.console.printText(rest.substr(0, at));
        program.colour(9);
        program.console.printText(name);
        program.colour(15);
        rest.remove_prefix(at + name.size());
    }
    // What follows the last name, or the whole row when the name does not occur, goes out with
    // printLine so that the row is ended exactly once.
    program.console.printLine(rest);
}

void writeDecorationRow(Program& program, int firstColour) {
    Console& console = program.console;
    console.printText(std::string("║"_cp437) + std::string(16, ' '));
    if (program.colourOn()) {
        for (int c : kRainbow) {
            // With firstColour 0 the hearts take the steady colours; with kBlinking the same
            // sequence is moved up by 16, so 4 becomes 20.
            program.colour(c + firstColour);
            console.printText(kDecoration);
        }
        program.colour(15);
        console.printLine(std::string(17, ' ') + std::string("║"_cp437));
        return;
    }
    std::string rest;
    for (std::size_t n = 0; n < kRainbow.size(); ++n) rest.append(kDecoration);
    rest.append(17, ' ');
    rest.append("║"_cp437);
    console.printLine(rest);
}

// A title row: the text in its own colour with colours on.
void writeTitleRow(Program& program, std::string_view lead, std::string_view text, std::string_view tail, int fg) {
    Console& console = program.console;
    if (!program.colourOn()) {
        console.printLine(std::string(lead) + std::string(text) + std::string(tail));
        return;
    }
    console.printText(lead);
    program.colour(fg);
    console.printText(text);
    program.colour(15);
    console.printLine(tail);
}

void drawWelcome(Program& program) {
    Console& console = program.console;
    const std::string edge(std::string("║"_cp437));
    program.colour(15);
    console.clearScreen();
    console.printLine("");
    console.printLine(edgeRow("╔"_cp437, "╗"_cp437));
    writeDecorationRow(program, 0);
    writeTitleRow(program, edge, std::string(32, ' ') + "BIENVENUE DANS" + std::string(31, ' '), " " + edge, 4);
    writeTitleRow(program, edge, std::string(31, ' ') + "*** Lumavers ***" + std::string(30, ' '), " " + edge, 9);
    writeTitleRow(program, edge + std::string(32, ' '), "(version  1.2)", std::string(32, ' ') + edge, 1);
    for (std::string_view text : kNoticeRows) console.printLine(boxRow(text));
    console.printLine(edge + std::string(10, ' ') + std::string(58, '-') + std::string(10, ' ') + edge);
    writePanelRow(program, versionsInUseRow(program.state.versions), kFirstProgram);
    for (std::string_view text : kFirstPanel) writePanelRow(program, text, kFirstProgram);
    console.printLine(boxRow(""));
    console.printLine(edgeRow("╠"_cp437, "╣"_cp437));
    writeDecorationRow(program, kBlinking);
    for (std::string_view text : kSecondPanel) writePanelRow(program, text, kSecondProgram);
    console.printLine(boxRow(""));
    console.printLine(edgeRow("╚"_cp437, "╝"_cp437));
}

}  // namespace

Entry runWelcomeScreen(Program& program) {
    drawWelcome(program);
    static const CommandRow kRow{
        .helpContext = HelpContext::Intro,
        .q = Jump{.to = Entry::Quit},
        .esc = Jump{.to = Entry::Quit},
    };
    // Any other key goes on to the choice of version.
    return waitOnScreen(program, kRow, noOwnKeys, [&program](const std::string&) {
        program.console.clearScreen();
        for (int n = 0; n < 6; ++n) program.console.printLine("");
        return goTo(Entry::Version);
    });
}

}  // namespace lumavers
