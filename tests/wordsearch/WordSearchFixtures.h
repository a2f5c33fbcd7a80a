// Fixtures of the word search tests: the rows its screens show, what its
// saves write, and a walk through a search's found verses. The library of
// fixture books and the run of entries on the test's thread are in support/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/BookLibrary.h"
#include "support/ProgramRun.h"
#include "support/ScreenRows.h"
#include "support/ScreenTexts.h"
#include "text/CaseRules.h"
#include "wordsearch/WordSearch.h"

namespace lumavers::test {

inline const std::string kBrowseLine1 = " ****** Pressez la barre d'espacement pour afficher le verset suivant. ******";
inline const std::string kBrowseLine2 = "  *** Pressez la touche (a) pour afficher les commandes d'enregistrement.***";
inline const std::string kCancelled = "...recherche annulée par l'utilisateur.";
inline const std::string kTableTop = "╔══════════════════════════════════════════════════════════════════════════════╗";
inline const std::string kTableBottom = "╚══════════════════════╧═══════════════╧════════════════╧══════════════════════╝";

inline std::string saveNotice(const std::string& bookInCapitals) {
    return " Veillez patientez pendant le traitement du résultat obtenu dans (" + bookInCapitals + ")...";
}

// The line under the closing line of a search that found `count` verses.
inline std::string foundLine(int count, bool saved = false) {
    std::string line = std::to_string(count) + (count == 1 ? " verset trouvé" : " versets trouvés");
    if (saved) line += count == 1 ? ", enregistré dans lumavers.txt" : ", enregistrés dans lumavers.txt";
    return line + ".";
}

// The verse of a fixture book as the scan shows it for the query "ouverture".
inline std::string shownOpening(std::string_view book) {
    return " -" + upperCase(book) + " 1.1    OUVERTURE du livre " + std::string(book) + ".";
}

// The header block of a save in the word mode with the first version, as the
// notebook holds it (UTF-8, CR LF).
inline std::string wordHeader(const std::string& label) {
    return std::string(78, '=') + "\r\n" + "          MODE DE RECHERCHE PAR MOT(S); VERSION (Quervalin Mirotte).\r\n" +
           std::string(10, ' ') + std::string(58, '-') + "\r\n" + "          Résultat de votre recherche contenant: " +
           label + "\r\n\r\n";
}

// Presses the space bar at every found verse until the search ends; returns
// the verses in the order shown.
inline std::vector<std::string> walkThroughSearch(ProgramRun& run) {
    std::vector<std::string> shown;
    for (int n = 0; n < 200; ++n) {
        const std::vector<std::string> lines = run.shownLines();
        if (lines.size() < 3 || lines.back() != kBrowseLine2) break;
        shown.push_back(lines[lines.size() - 3]);
        run.press(" ");
    }
    return shown;
}

}  // namespace lumavers::test
