// Every fixed screen of the program compared whole with its texts as written
// down for the program: the colour question, the welcome box's fixed rows,
// the version, mode, quit and farewell screens, the three help pages, the table of
// titles, the reference box and its four messages, the screen of an unknown
// title, and the error screen's advice with every explanation. Each screen's
// rows are where they belong, character for character, and every other row is
// empty.
#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/ShellScreens.h"
#include "support/ProgramRun.h"
#include "text/NumberedError.h"

namespace lumavers::test {
namespace {

// The two help pages, the table of the word search's titles and the box of the
// reference search.
const std::vector<std::string> kHelpPage1 = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║-Pour afficher le tableau d'aide suivant pressez une touche.                  ║",
    "║-Pour quitter cette fenêtre d'aide: pressez la touche (q) ou (Esc).           ║",
    "║                                                                              ║",
    "╠═══════════════════════╤════════════════╤═════════════════╤═══════════════════╣",
    "║ Matthieu          =mt │Philémon    =phm│Josué        =jos│Ésaïe          =es ║",
    "║ Marc              =mc │Hébreux     =he │Juges        =jg │Jérémie        =je ║",
    "║ Luc               =lu │Jacques     =ja │Ruth         =ru │Lamentations...=la ║",
    "║ Jean              =jn │1 Pierre    =1pi│1 Samuel     =1s │Ézéchiel       =ez ║",
    "║ Actes des Apôtres =ac │2 Pierre    =2pi│2 Samuel     =2s │Daniel         =da ║",
    "║ Romains           =ro │1 Jean      =1jn│1 Rois       =1r │Osée           =os ║",
    "║ 1 Corinthiens     =1co│2 Jean      =2jn│2 Rois       =2r │Joël           =joe║",
    "║ 2 Corinthiens     =2co│3 Jean      =3jn│1 Chroniques =1ch│Amos           =am ║",
    "║ Galates           =ga │Jude        =jud│2 Chronique  =2ch│Abdias         =ab ║",
    "║ Éphésiens         =ep │Apocalypse  =ap │Esdras       =esd│Jonas          =jon║",
    "║ Philippiens       =ph │----------------│Néhémie      =ne │Michée         =mi ║",
    "║ Colossiens        =col│                │Esther       =est│Nahum          =na ║",
    "║ 1 Thessaloniciens =1th│Genèse      =ge │Job          =job│Habacuc        =ha ║",
    "║ 2 Thessaloniciens =2th│Exode       =ex │Psaumes      =ps │Sophonie       =so ║",
    "║ 1 Timothée        =1ti│Lévitique   =le │Proverbes    =pr │Aggée          =ag ║",
    "║ 2 Timothée        =2ti│Nombres     =no │Ecclésiaste  =ec │Zacharie       =za ║",
    "║ Tite              =tit│Deutéronome =de │Cantique...  =ca │Malachie       =mal║",
    "╚═══════════════════════╧════════════════╧═════════════════╧═══════════════════╝",
};
// Entry k of this list, counted from 0, is expected on screen row k + 1, and the rows under the
// box must stay empty. An edited row has to keep its 80 columns, edges included: the console
// carries a longer text on to the next row, and everything under it would move down.
const std::vector<std::string> kHelpPage2 = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║ ...SUITE                                                                     ║",
    "║-Pour revenir à l'écran d'aide précédent: pressez un touche.                  ║",
    "║-Pour afficher des versets contenant deux mots indépendants que vous tapez,   ║",
    "║ tapez vos deux mots en les séparant par une virgule qui elle, signifie (et). ║",
    "║ Exemple: pour afficher les versets qui contiennent ensemble les deux mots    ║",
    "║ (Jésus) et (amour), tapez (Jésus,amour), mais sans les parenthèses.          ║",
    "║-Pour afficher le verset suivant, pressez la barre d'espacement.              ║",
    "║-Pour enregistrer tous les versets de la dernière commande (mode par mot(s)): ║",
    "║ pressez la touche (t) après que le ou les premiers versets soient affichés.  ║",
    "║ --Pour annuler cette recherche en cours, pressez la touche (Esc) ou (q).     ║",
    "║-Pour quitter une fenêtre: pressez la touche (q) ou (q + retour) ou (Esc).    ║",
    "║-Pour exécuter une autre recherche avec un ou plusieurs mots: (q+retour).     ║",
    "║-Pour enregistrer le dernier verset qui est affiché: pressez la touche (e).   ║",
    "║-Pour afficher l'écran de bienvenue et d'information: pressez la touche (i).  ║",
    "║-Pour changer de version biblique, pressez la touche (v).                     ║",
    "║-Pour changer le mode de recherche (soit par -mot- ou par -référence-):       ║",
    "║ pressez la touche (m).                                                       ║",
    // The key o opens the user's editor, not the editor of DOS.
    "║-Pour afficher l'éditeur de texte (VISUAL, EDITOR, sinon nano ou vi) afin de  ║",
    "║ voir les versets déjà enregistrés (ou pour éditer): pressez la touche (o).   ║",
    "║-Pour lire le fichier d'études intégré dans *Lumavers*, pressez la touche (f).║",
    "║-Pour créer vos propres études, pressez l'une des touches 1 à 9: (9 fichiers) ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};
// Each \" in these rows is two characters in the source and one on the screen. A row with escaped
// quotes therefore looks too wide here, by one column for each of them, and still ends in column
// 80 on the screen.
const std::vector<std::string> kHelpPage3 = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║ ...SUITE (3)                                                                 ║",
    "║-Pour revenir à la première page d'aide: pressez une touche.                  ║",
    "║-La recherche par mot(s) comprend aussi ces signes, et autant de termes       ║",
    "║ qu'on veut, séparés par des virgules, tous dans le verset:                   ║",
    "║ \"foi\"            le mot entier: la foi, mais pas les fois;                   ║",
    "║ \"fils de l'homme\" ces mots à la suite (la ponctuation entre eux ne compte    ║",
    "║                  pas: Fils de l'homme, fils de l'homme?);                    ║",
    "║ aim*             un mot qui commence ainsi: aime, aimait, bien-aimé;         ║",
    "║ ~aimer           toutes les formes du mot: aime, aimèrent, aimé... (avec le  ║",
    "║                  dictionnaire français de hunspell, paquet hunspell-fr);     ║",
    "║ \"dieu\",amour     le mot entier Dieu, et amour n'importe où dans le verset.   ║",
    "║-Avec un signe, majuscules et minuscules se valent pour toutes les lettres    ║",
    "║ (É = é) et l'apostrophe et le trait d'union séparent les mots. Sans signe,   ║",
    "║ la recherche est celle de la page précédente: (roi) trouve aussi (droit).    ║",
    "║-Pour chercher sans tenir compte des accents (é = e), ou pour en tenir        ║",
    "║ compte à nouveau, tapez (s) seul à la question des mots, puis (retour).      ║",
    "║-Sous le compte des versets, une ligne aide parfois: mot entier, sans accents.║",
    "║-Sous un verset: (l) lit tout son chapitre, où (c) met l'autre version à côté;║",
    "║ après une recherche par mot(s), (r) liste les versets trouvés, (Entrée) lit. ║",
    "║-Les références s'écrivent aussi comme dans les Bibles françaises (Gn 1.1,    ║",
    "║ Rm 8.28, 1Co 13.4-7, Jn 3,16.18); plusieurs se séparent par (;): jn 3.16; 4.2║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};
// The four columns are 22, 15, 16 and 22 characters wide, which with three separators and two
// edges makes 80. The table fills 23 rows, so the question that kScreens joins to it is expected
// on row 24.
const std::vector<std::string> kScopeTable = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║-Tapez l'abréviation du titre où effectuer la recherche. Exemple: jn pour Jean║",
    "║-Pour annuler cette opération pressez la touche q. -(?) affiche cette fenêtre.║",
    "╠══════════════════════╤═══════════════╤════════════════╤══════════════════════╣",
    "║ bi =Bible au complet │1ti =1 Timothée│ de =Deutéronome│ es =Ésaïe            ║",
    "║ at =Ancien testament │2ti =2 Timothée│jos =Josué      │ je =Jérémie          ║",
    "║ nt =Nouveau testament│tit =Tite      │ jg =Juges      │ la =Lamentations...  ║",
    "║     -----------------│phm =Philémon  │ ru =Ruth       │ ez =Ézéchiel         ║",
    "║ mt =Matthieu         │ he =Hébreux   │ 1s =1 Samuel   │ da =Daniel           ║",
    "║ mc =Marc             │ ja =Jacques   │ 2s =2 Samuel   │ os =Osée             ║",
    "║ lu =Luc              │1pi =1 Pierre  │ 1r =1 Rois     │joe =Joël             ║",
    "║ jn =Jean             │2pi =2 Pierre  │ 2r =2 Rois     │ am =Amos             ║",
    "║ ac =Actes des Apôtres│1jn =1 Jean    │1ch =1 Chronique│ ab =Abdias           ║",
    "║ ro =Romains          │2jn =2 Jean    │2ch =2 Chronique│jon =Jonas            ║",
    "║1co =Corinthiens      │3jn =3 Jean    │esd =Esdras     │ mi =Michée           ║",
    "║2co =2 Corinthiens    │jud =Jude      │ ne =Néhémie    │ na =Nahum            ║",
    "║ ga =Galates          │ ap =Apocalypse│est =Esther     │ ha =Habacuc          ║",
    "║ ep =Éphésiens        │     ----------│job =Job        │ so =Sophonie         ║",
    "║ ph =Philippiens      │ ge =Genèse    │ ps =Psaumes    │ ag =Aggée            ║",
    "║col =Colossiens       │ ex =Exode     │ pr =Proverbes  │ za =Zacharie         ║",
    "║1th =1 Thessaloniciens│ le =Lévitique │ ec =Ecclésiaste│mal =Malachie         ║",
    "║2th =2 Thessaloniciens│ no =Nombres   │ ca =Cantique...│                      ║",
    "╚══════════════════════╧═══════════════╧════════════════╧══════════════════════╝",
};
// These rows end at the box's right edge without padding, because a row read back from the screen
// comes without its trailing spaces. The box takes rows 1 to 5, which puts the first counter line
// on row 6 and its prompt on row 7.
const std::vector<std::string> kReferenceBox = {
    "                  ╔═══════════════════════════════════════════╗",
    "                  ║ Entrez votre recherche. Exemple:  1Jn 5.4 ║",
    "                  ╚══════════╦═════════════════════╦══════════╝",
    "                             ║  Aide:  a + Retour  ║",
    "                             ╚═════════════════════╝",
};
// The six texts of the error screen's advice, each begun on a row of its own.
const std::vector<std::string> kAdvice = {
    "                  ******** Information suplémentaire ********",
    "  -Vérifiez que vous avez bien les trois fichiers suivants dans le même dossier qui contient Lumavers: bibtemp2.txt, bibtempo.txt et lumavers.txt.",
    "  -Tous vos fichiers de la bible doivent aussi être dans ce même dossier.",
    "  -Les noms de chaque fichier de la bible doivent commencer soit par (s-) pour (Quervalin Mirotte) soit par (d-) pour (Halverance)."
    " Exemples: (s-jn.txt) pour l'évangile selon Jean dans la version (Quervalin Mirotte) et (d-1pi.txt) pour la première épître de Pierre dans la version (Halverance).",
    "  -Dans chacun des fichiers de la bible, il doit y avoir un seul verset (et au complet) par ligne."
    " Ces versets doivent commencer par le chapître suivi d'un point,"
    " suivi du verset puis suivi de quelques espaces. Exemple: (2.12    ) pour le chapître 2 et le verset 12. Sur la dernière ligne de chaque fichier biblique il doit être écrit (eof) sans les parenthèses.",
    // The editors of this system, no longer those of DOS, and the folders where
    // the books are looked up.
    "  -Pour se servir des touches (o), (f) et (1) à (9), on doit posséder sur notre ordinateur un éditeur de texte: Lumavers ouvre celui de la variable (VISUAL), sinon celui de la variable (EDITOR),"
    " sinon le premier qu'il trouve parmi (sensible-editor), (editor), (nano) et (vi). Pour en choisir un, on doit le déclarer dans le fichier (~/.profile) comme ci-après; exemple: export EDITOR=nano"
    "  [Pour démarrer Lumavers, tapez (lumavers). Il lit chaque version du dossier courant, sinon du premier dossier de (LUMAVERS_BIBLE) qui l'a, sinon de la bible installée].",
};
// Error numbers and their explanations; 99 stands for every number not in
// the table.
const std::vector<std::pair<int, std::string>> kExplanations = {
    {52, "Mauvais numéro ou nom de fichier."},
    {53, "Fichier non trouvé."},
    {54, "Mauvais mode de fichier"},
    {55, "Fichier déjà ouvert."},
    {57, "Device I/O error: Erreur d'entrée/sortis de périphérique."},
    {58, "Fichier déjà exixtant."},
    {61, "Disque plein."},
    {62, "Entrée dépassant la fin du fichier."},
    {64, "Mauvais nom de fichier."},
    {67, "Trop de fichiers."},
    {68, "Périphérique indisponible."},
    {70, "Permission refusé."},
    {71, "Disque non prêt."},
    {72, "Disk-media error."},
    {73, "Feature unavailable."},
    {74, "Rename across disks."},
    {75, "Erreur d'accès au chemin d'accès/fichier."},
    {76, "Chemin d'accès non trouvé."},
    {99, "Erreur innatendue, redémarrage du programme Lumavers."},
};

const std::string kQuestion = "       Voulez-vous que votre texte soit en couleur? (o)oui ou (n)on?";
// A wrong key adds an empty row and then these two lines. With the question on row 7, the first
// wrong key is expected to fill rows 9 and 10.
const std::string kSorry1 = "        Désolé! vous devez presser soit la touche (o) pour (oui),";
const std::string kSorry2 = "    soit la touche (n) pour (non) ou soit la touche (q) pour quitter.";

// Adds whole copies of a text, because std::string(n, c) repeats a single char, while ═ and ♥ are
// three bytes each in UTF-8. A count of zero or less gives an empty text.
std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int n = 0; n < times; ++n) out += text;
    return out;
}

std::string boxEdge(std::string_view left, std::string_view right) {
    // One character at each end and 78 between them make the full 80 columns.
    return std::string(left) + repeated("═", 78) + std::string(right);
}

// The rows of the welcome box (the line end after its last row scrolled its
// empty first row away).
const std::vector<std::pair<int, std::string>> kWelcomeRows = {
    {1, boxEdge("╔", "╗")},
    {2, "║" + std::string(16, ' ') + repeated("*♥*", 15) + std::string(17, ' ') + "║"},
    {3, "║" + std::string(32, ' ') + "BIENVENUE DANS" + std::string(32, ' ') + "║"},
    {4, "║" + std::string(31, ' ') + "*** Lumavers ***" + std::string(31, ' ') + "║"},
    {5, "║" + std::string(32, ' ') + "(version  1.2)" + std::string(32, ' ') + "║"},
    {6, "║                   Conçu et programmé par l'équipe Lumavers                   ║"},
    {7, "║ Programme gratuit : copiez-le et donnez-le librement, mais ne le vendez pas. ║"},
    {8, "║   Les textes bibliques restent la propriété de leurs éditeurs respectifs.    ║"},
    {9, "║" + std::string(10, ' ') + std::string(58, '-') + std::string(10, ' ') + "║"},
    {10, "║ Livrées avec Lumavers : Louis Segond 1910 (s) et Darby (d). lumavers-import  ║"},
    {11, "║ en ajoute d'autres : lumavers-import SOURCE s- DOSSIER écrit les 66 livres.  ║"},
    // Names no folder of the source tree.
    {12, "║  Il est installé avec Lumavers ; allez dans ce DOSSIER et lancez lumavers :  ║"},
    {13, "║   les livres d'un dossier passent avant les Bibles livrées avec Lumavers.    ║"},
    {14, "║" + std::string(78, ' ') + "║"},
    {15, boxEdge("╠", "╣")},
    {16, "║" + std::string(16, ' ') + repeated("*♥*", 15) + std::string(17, ' ') + "║"},
    {17, "║   SOURCE : un fichier USFM, OSIS ou Zefania, ou un module SWORD installé.    ║"},
    {18, "║  Les Bibles libres se publient le plus souvent en USFM ; les modules SWORD   ║"},
    {19, "║     se lisent avec le paquet lumavers-import-sword, en plus de Lumavers.     ║"},
    {20, "║   Debian fournit sword-text-kjv, sword-text-web et sword-text-sparv ; voir   ║"},
    {21, "║     « Utiliser une vraie Bible » dans le README et : man lumavers-import     ║"},
    {22, "║" + std::string(78, ' ') + "║"},
    {23, boxEdge("╚", "╝")},
    {24, ""},
    {25, ""},
};

// The number of characters of a UTF-8 text.
int width(std::string_view utf8) {
    int n = 0;
    // A UTF-8 continuation byte has the bits 10 at its top, so masked with 0xC0 it gives 0x80;
    // only the other bytes count. É is C3 89: C3 gives C0 and adds 1, 89 gives 80 and adds
    // nothing, so its width is 1 where size() is 2. Code points are counted, so a combining accent
    // would count as a character of its own.
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A text as the console shows it from the start of a row: cut every 80
// characters, each row without its trailing spaces.
std::vector<std::string> rowsOf(std::string_view utf8) {
    std::vector<std::string> rows;
    std::string row;
    int width = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        // The row is closed when the 81st character begins, not when the 80th ends. A text of
        // exactly 80 characters therefore gives one row and no empty second one. The bytes that
        // continue a character skip this branch, so a character is not split between two rows.
        if ((byte & 0xC0) != 0x80 && width == 80) {
            rows.push_back(row);
            row.clear();
            width = 0;
        }
        row += utf8[at];
        if ((byte & 0xC0) != 0x80) ++width;
    }
    // The last row has no character after it to close it, so it is added here. An empty text still
    // gives one row, an empty one.
    rows.push_back(row);
    // For a row of spaces alone find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // erase empties the row. Spaces at the start of a cut row are kept.
    for (std::string& r : rows) r.erase(r.find_last_not_of(' ') + 1);
    return rows;
}

// Lays groups of rows one under another in the order given, with nothing between them; an empty
// row has to be passed as an empty text. A single row is passed as a group of one, in braces of
// its own.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> rows;
    for (const std::vector<std::string>& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// A fixed screen: how to reach it from the colour question, its rows from
// `firstRow` on, every other row empty.
struct FixedScreen {
    // Printed when a row differs, since all the screens are compared in one test and its name
    // alone would not tell which one failed.
    const char* name;
    // Called on a new ProgramRun that stands at the colour question; it has to stop while the
    // screen to be compared is still showing.
    std::function<void(ProgramRun&)> reach;
    int firstRow;
    // An empty text among the others stands for an empty row, as in the screen after a wrong key.
    std::vector<std::string> rows;
};

std::function<void(ProgramRun&)> pressing(std::vector<std::string> keys) {
    // The keys are captured by value because the function is kept in kScreens after the parameter
    // is gone; a captured reference would dangle by the time the test runs.
    return [keys](ProgramRun& run) {
        for (const std::string& key : keys) run.press(key);
    };
}

void toReferencePrompt(ProgramRun& run) {
    run.toModeScreen();
    run.press("r");
}

// The number goes up with each reference typed, even one that failed: 1 is asked first, and 2
// after a single bad reference. The version name is the one shown when no version file gives
// another.
std::string counterLine(int number) {
    return "          Version (Quervalin Mirotte). Entrez votre recherche numero " + std::to_string(number);
}

// The four messages of a reference that cannot be looked up, under the typed
// line, with the next counter line and the prompt.
std::vector<std::string> referenceFailure(const std::string& typed, const std::string& message) {
    // The typed text stands on the row of the earlier prompt, so callers give the first counter
    // line without a prompt after it. The message is cut like any console text, so the row of the
    // next counter line follows from the message's length.
    return joined({{" -->" + typed}, rowsOf(message), {counterLine(2), " -->"}});
}

// These are 131 characters, cut after 80 with 51 left over. On the screen of a reference without a
// space they take rows 8 and 9, so the counter line with number 2 comes on row 10 and the new
// prompt on row 11.
const std::string kNoSpace =
    "    Il y a erreur dans votre commande. Vous n'avez pas tapé l'espace juste avant le chapître. S.v.p. "
    "recommencer.  Exemple: 2Jn 1.2";
// Expected when the typed line begins with a space: the space that kNoSpace asks for is there, but
// nothing stands before it. The text has 179 characters and so takes three rows.
const std::string kEmptyAbbreviation =
    "    Il y a erreur dans votre commande. Vous n'avez pas tapé correctement un espace dans votre référence. Pour "
    "de l'aide, tapez la lettre (a). S.v.p. recommencer.  Exemple: 2Jn 1.2";
const std::string kAbbreviationNotFound =
    "    Il y a erreur dans votre commande. Vous n'avez pas écris correctement l'abréviation du titre à gauche. "
    "Pour de l'aide, tapez la lettre (a). S.v.p. recommencer.  Exemple: 2Jn 1.2";
// Expected when the title is known but what follows the space is no chapter, as in (jn a).
const std::string kBadChapter =
    "    Il y a erreur dans votre commande juste à droite de votre espace. Pour de l'aide, tapez la lettre (a). "
    "S.v.p. recommencer.  Exemple: 2Jn 1.2";

// Objects of one file are initialised in the order of their definitions, and this list copies the
// texts while it is built, so it has to stay below the constants it uses. A new screen needs one
// entry here and no change to the test.
const std::vector<FixedScreen> kScreens = {
    {"the colour question", [](ProgramRun&) {}, 7, {kQuestion}},
    {"the colour question after a wrong key", pressing({"x"}), 7,
     {kQuestion, "", kSorry1, kSorry2}},
    {"the version screen", pressing({"n", " "}), 5,
     {"        Recherchez dans la version (Halverance) ou (Quervalin Mirotte).",
      "            Tapez une lettre: -(s) = la version (Quervalin Mirotte)",
      "                              -(d) = la version (Halverance)."}},
    {"the mode screen", [](ProgramRun& run) { run.toModeScreen(); }, 6,
     {"                    Quel mode de recherche choisissez-vous?",
      "     -(m) = par (mot). Exemple: afficher les versets ayant le mot (amour).",
      "     -(r) = par (référence). Exemple: afficher le verset (Jn 3.16)."}},
    {"the quit screen", pressing({"n", "q"}), 6,
     {"                          Voulez-vous vraiment quitter?", "                                 (o)ui  -  (n)on"}},
    {"the farewell", pressing({"n", "q", "o"}), 8,
     {"                     Que la paix soit avec vous!  Au revoir."}},
    {"help page 1", pressing({"n", "a"}), 1, kHelpPage1},
    {"help page 2", pressing({"n", "a", " "}), 1, kHelpPage2},
    {"help page 3", pressing({"n", "a", " ", " "}), 1, kHelpPage3},
    {"the table of titles",
     [](ProgramRun& run) {
         run.toModeScreen();
         run.press("m");
     },
     1, joined({kScopeTable, {" Tapez ici votre titre; exemple (Jn) pour (Jean) -->"}})},
    {"an unknown title",
     [](ProgramRun& run) {
         run.toModeScreen();
         run.press("m");
         run.typeLine("xx");
     },
     7,
     {"  Désolé! votre requette n'existe pas. Vérifiez que vous n'avez pas d'erreur.",
      "                    Appuyez sur une touche pour continuer."}},
    {"the reference box", toReferencePrompt, 1, joined({kReferenceBox, {counterLine(1), " -->"}})},
    {"a reference without a space",
     [](ProgramRun& run) {
         toReferencePrompt(run);
         run.typeLine("jn");
     },
     1, joined({kReferenceBox, {counterLine(1)}, referenceFailure("jn", kNoSpace)})},
    {"a reference that begins with a space",
     [](ProgramRun& run) {
         toReferencePrompt(run);
         // Title, chapter and verse are all good here. The leading space alone makes it fail,
         // since the part before the first space is then empty.
         run.typeLine(" jn 3.16");
     },
     1, joined({kReferenceBox, {counterLine(1)}, referenceFailure(" jn 3.16", kEmptyAbbreviation)})},
    {"a reference to no book",
     [](ProgramRun& run) {
         toReferencePrompt(run);
         run.typeLine("xx 3.16");
     },
     1, joined({kReferenceBox, {counterLine(1)}, referenceFailure("xx 3.16", kAbbreviationNotFound)})},
    {"a reference without a chapter",
     [](ProgramRun& run) {
         toReferencePrompt(run);
         run.typeLine("jn a");
     },
     1, joined({kReferenceBox, {counterLine(1)}, referenceFailure("jn a", kBadChapter)})},
};

TEST(FixedTextsTest, EveryFixedScreenShowsItsTextsAndNothingElse) {
    for (const FixedScreen& screen : kScreens) {
        // Each screen gets a new run, so that neither the text nor the state left by one is
        // carried into the next.
        ProgramRun run;
        screen.reach(run);
        // There is one slot more than the screen has rows, so that expected[r] is row r; slot 0 is
        // not compared. The slots start empty, which is what makes a stray text on another row
        // fail.
        std::vector<std::string> expected(kRows + 1);
        // at() throws when a list is too long for the rows left from firstRow on, where [] would
        // write past the end.
        for (std::size_t k = 0; k < screen.rows.size(); ++k) expected.at(screen.firstRow + k) = screen.rows[k];
        for (int r = 1; r <= kRows; ++r) EXPECT_EQ(run.row(r), expected[r]) << screen.name << ", row " << r;
    }
}

// Books of both versions in the working folder, named by their version files.
void writeVersions(const std::string& first, const std::string& second) {
    ProgramRun::writeBook("s-jn.txt", {"3.16    Car Dieu."});
    ProgramRun::writeBook("d-jn.txt", {"3.16    Car Dieu."});
    // The line is ended with CR and LF, and neither may show in the box beside the name.
    TempFolder::write("s-version.txt", first + "\r\n");
    TempFolder::write("d-version.txt", second + "\r\n");
}

TEST(FixedTextsTest, TheWelcomeBoxKeepsItsRows) {
    // The choice of names matters: with these two, row 10 is expected to begin with (Livrées avec
    // Lumavers), as in kWelcomeRows, while the names in the next test give a row that begins with
    // (En usage).
    writeVersions("Louis Segond 1910", "Bible J.N. Darby");
    ProgramRun run;
    run.press("n");
    // Rows 24 and 25 are in the list as empty texts, so the part of the screen under the box is
    // checked too.
    for (const auto& [r, text] : kWelcomeRows) EXPECT_EQ(run.row(r), text) << "row " << r;
}

// The first row of the first panel names the versions in use, each cut
// short when the two do not fit.
TEST(FixedTextsTest, TheWelcomeBoxNamesTheVersionsInUse) {
    struct Case {
        // Both names are null in the case without version files, where the row shows the default
        // names.
        const char* first;
        const char* second;
        const char* row;
    };
    // There are 78 characters between the edges, and the text takes 40 besides the names. King
    // James Version and Bible J.N. Darby add 18 and 16, which makes 74 and fits, with 2 spaces on
    // each side. Reina-Valera Antigua 1909 and Louis Segond 1910 add 25 and 17, which makes 82, so
    // the first is cut to 15 and the text to 72. In the last case 29 and 28 make 97, and both
    // names are cut after a whole word.
    const Case cases[] = {
        {nullptr, nullptr, "║     En usage : Quervalin Mirotte (s) et Halverance (d). lumavers-import      ║"},
        {"King James Version", "Bible J.N. Darby",
         "║  En usage : King James Version (s) et Bible J.N. Darby (d). lumavers-import  ║"},
        {"Reina-Valera Antigua 1909", "Louis Segond 1910",
         "║   En usage : Reina-Valera... (s) et Louis Segond 1910 (d). lumavers-import   ║"},
        {"Nouvelle Bible Segond Edition", "Traduction Oecumenique Bible",
         "║    En usage : Nouvelle Bible... (s) et Traduction... (d). lumavers-import    ║"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.first) writeVersions(c.first, c.second);
        ProgramRun run;
        run.press("n");
        EXPECT_EQ(run.row(10), c.row) << (c.first ? c.first : "no books");
        // Index 10 is row 11, because kWelcomeRows begins with row 1 and lists the rows in order
        // without a gap.
        EXPECT_EQ(run.row(11), kWelcomeRows[10].second) << "the rows below stay as they are";
    }
}

// The advice, then the error line, the explanation on the same row when it
// fits there, and the line asking for Enter; the typed text on the last row.
TEST(FixedTextsTest, TheErrorScreenAdvisesAndExplainsEveryNumber) {
    // The advice is the same for each number, so it is cut into rows once, before the loop. Its
    // texts are cut one by one because each begins on a new row; cut as one long text, they would
    // run on in each other's last rows.
    std::vector<std::string> advice;
    for (const std::string& text : kAdvice) advice = joined({advice, rowsOf(text)});
    for (const auto& [number, explanation] : kExplanations) {
        ProgramRun run(ProgramRun::Entries{});
        // runErrorScreen is called directly below and reads its input before it returns, so the
        // keys have to be waiting: x to show that typed text appears, then Enter to leave the
        // screen.
        run.type("x");
        run.press("\r");
        NumberedError error(number, std::source_location::current());
        // A fixed number takes the place of this source file's own line, which would change with
        // every edit above it.
        error.line = 120;
        runErrorScreen(run.program(), error);
        const std::string errorLine =
            ">>> Erreur  " + std::to_string(number) + "  à la ligne  120 .  Explication: ";
        std::vector<std::string> expected = advice;
        // The error line has 48 characters for a number of two digits, which leaves 32. (Fichier
        // non trouvé.) has 19 and stays on the row; (Mauvais numéro ou nom de fichier.) has 33 and
        // goes to the next one. Widths are needed because size() would count each accented letter
        // twice.
        if (width(errorLine) + width(explanation) <= 80) {
            expected.push_back(errorLine + explanation);
        } else {
            // This drops the space after (Explication:), which would end the row and so is missing
            // from what the screen gives back.
            expected.push_back(errorLine.substr(0, errorLine.size() - 1));
            expected.push_back(explanation);
        }
        expected.push_back("Pressez la touche (retour) pour redémarrer (Lumavers).");
        expected.push_back("x");
        // shownLines leaves out empty rows, so this fixes the lines and their order but not the
        // row each one is on.
        EXPECT_EQ(run.shownLines(), expected) << "error " << number;
    }
}

}  // namespace
}  // namespace lumavers::test
