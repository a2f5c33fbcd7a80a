// Rows of the program's screens that tests look for, as UTF-8 text.
#pragma once

#include <string>

namespace lumavers::test {

inline const std::string kQuestionLine = "       Voulez-vous que votre texte soit en couleur? (o)oui ou (n)on?";
inline const std::string kVersionLine = "        Recherchez dans la version (Halverance) ou (Quervalin Mirotte).";
inline const std::string kModeLine = "                    Quel mode de recherche choisissez-vous?";
inline const std::string kQuitLine = "                          Voulez-vous vraiment quitter?";
inline const std::string kHelpPage1Line2 = "║-Pour afficher le tableau d'aide suivant pressez une touche.                  ║";
inline const std::string kScopePrompt = " Tapez ici votre titre; exemple (Jn) pour (Jean) -->";
inline const std::string kWordPrompt = " Tapez ici le(s) mot(s) à rechercher -->";
inline const std::string kClosing = "                    <<<<<<<< Fin de la recherche. >>>>>>>>";
// A decoration row of the welcome box (rows 2 and 16 once the box has scrolled).
inline const std::string kWelcomeRow = "║                *♥**♥**♥**♥**♥**♥**♥**♥**♥**♥**♥**♥**♥**♥**♥*                 ║";

}  // namespace lumavers::test
