/*
 * Fills the screen after a numbered error with advice on the files needed, the error's number and
 * line, an explanation and, if known, the file concerned. runErrorScreen takes the fixed texts
 * from kAdvice, the explanation from errorExplanation, and the one text that depends on the
 * versions from namingAdvice. It then waits for Return and closes all files, so that the caller
 * can start afresh.
 */
#include <array>
#include <string>
#include <string_view>

#include "screens/ShellScreens.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

// What the program needs on disk, shown above every error. The fourth text
// names the versions: it is made by namingAdvice.
constexpr std::array<std::string_view, 6> kAdvice = {
    "                  ******** Information suplémentaire ********"_cp437,
    "  -Vérifiez que vous avez bien les trois fichiers suivants dans le même dossier qui contient Lumavers: bibtemp2.txt, bibtempo.txt et lumavers.txt."_cp437,
    "  -Tous vos fichiers de la bible doivent aussi être dans ce même dossier."_cp437,
    "",
    "  -Dans chacun des fichiers de la bible, il doit y avoir un seul verset (et au complet) par ligne."
    " Ces versets doivent commencer par le chapître suivi d'un point,"
    " suivi du verset puis suivi de quelques espaces. Exemple: (2.12    ) pour le chapître 2 et le verset 12. Sur la dernière ligne de chaque fichier biblique il doit être écrit (eof) sans les parenthèses."_cp437,
    "  -Pour se servir des touches (o), (f) et (1) à (9), on doit posséder sur notre ordinateur un éditeur de texte: Lumavers ouvre celui de la variable (VISUAL), sinon celui de la variable (EDITOR),"
    " sinon le premier qu'il trouve parmi (sensible-editor), (editor), (nano) et (vi). Pour en choisir un, on doit le déclarer dans le fichier (~/.profile) comme ci-après; exemple: export EDITOR=nano"
    "  [Pour démarrer Lumavers, tapez (lumavers). Il lit chaque version du dossier courant, sinon du premier dossier de (LUMAVERS_BIBLE) qui l'a, sinon de la bible installée]."_cp437,
};

struct Explanation {
    int number;
    std::string_view text;
};

// The numbers have gaps, so they are searched for and not used as an index. The array's size must
// follow the rows: a size left too large would add entries with number 0 and an empty text.
constexpr std::array<Explanation, 18> kExplanations = {{
    {52, "Mauvais numéro ou nom de fichier."_cp437},
    {53, "Fichier non trouvé."_cp437},
    {54, "Mauvais mode de fichier"},
    {55, "Fichier déjà ouvert."_cp437},
    {57, "Device I/O error: Erreur d'entrée/sortis de périphérique."_cp437},
    {58, "Fichier déjà exixtant."_cp437},
    {61, "Disque plein."},
    {62, "Entrée dépassant la fin du fichier."_cp437},
    {64, "Mauvais nom de fichier."},
    {67, "Trop de fichiers."},
    {68, "Périphérique indisponible."_cp437},
    {70, "Permission refusé."_cp437},
    {71, "Disque non prêt."_cp437},
    {72, "Disk-media error."},
    {73, "Feature unavailable."},
    {74, "Rename across disks."},
    {75, "Erreur d'accès au chemin d'accès/fichier."_cp437},
    {76, "Chemin d'accès non trouvé."_cp437},
}};


// Built at each call because the version names live in AppState and are not known when kAdvice is
// compiled. The prefixes s- and d- are fixed in the text, s- going with versions.first and d- with
// versions.second.
std::string namingAdvice(const AppState& s) {
    const std::string first = "(" + s.versions.first.name + ")";
    const std::string second = "(" + s.versions.second.name + ")";
    std::string text("  -Les noms de chaque fichier de la bible doivent commencer soit par (s-) pour ");
    text.append(first).append(" soit par (d-) pour ").append(second);
    text.append(". Exemples: (s-jn.txt) pour l'évangile selon Jean dans la version "_cp437).append(first);
    text.append(" et (d-1pi.txt) pour la première épître de Pierre dans la version "_cp437).append(second).append(".");
    return text;
}

}  // namespace

// Error 53 gives "Fichier non trouvé."; a number without a row, such as 60, gives the general
// text, so the screen has something to say in either case.
std::string_view errorExplanation(int number) {
    for (const Explanation& e : kExplanations) {
        if (e.number == number) return e.text;
    }
    return "Erreur innatendue, redémarrage du programme Lumavers."_cp437;
}

void runErrorScreen(Program& program, const NumberedError& error) {
    Console& console = program.console;
    console.clearScreen();
    // The loop covers indices 0 to 4 and leaves the last text to printLine; index 3 is the empty
    // place in kAdvice that namingAdvice fills.
    for (std::size_t n = 0; n + 1 < kAdvice.size(); ++n) {
        if (n == 3) console.printText(namingAdvice(program.state));
        else console.printText(kAdvice[n]);
    }
    console.printLine(kAdvice.back());
    console.printText(">>> Erreur ");
    console.printNumber(error.number);
    console.printText(" à la ligne "_cp437);
    console.printNumber(error.line);
    console.printText(".  Explication: ");
    if (error.file.empty()) {
        console.printLine(errorExplanation(error.number));
    } else {
        // The file that failed, after the explanation, on the same row when
        // it fits there.
        console.printText(errorExplanation(error.number));
        const std::string file = "(" + error.file + ")";
        // file.size() counts the parentheses: at column 60 a name of 20 characters with them stays
        // on the row, one of 21 goes to the next.
        if (console.screen().column() + file.size() <= 80) {
            console.printLine(" " + file);
        } else {
            console.printLine("");
            console.printLine(file);
        }
    }
    console.printLine("Pressez la touche (retour) pour redémarrer (Lumavers)."_cp437);
    console.readLine("", true);
    program.files.closeAll();
}

}  // namespace lumavers
