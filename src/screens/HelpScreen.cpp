/*
 * Shows three pages of help in turn until q or Esc, then sends the user back to a screen that fits
 * where help was asked for. runHelpScreen turns the pages, showPage draws one and reads a key, and
 * kReturns gives the way back. That way depends on program.state.helpContext, which
 * runCommonCommand sets from the calling screen's row before help opens. The context's value is
 * used directly as an index into kReturns, so the table and the enum must keep the same order; a
 * compile-time check holds them together.
 */
#include <array>
#include <string_view>

#include "screens/ShellScreens.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

// The books with the abbreviation typed for each, in columns read downwards: Matthieu to Tite,
// then Philémon to Apocalypse, a dashed row, and Genèse onwards. Each row must come to 80 columns,
// borders included, or the right edge of the box breaks. Count characters as shown: an accented
// letter is one column, and so is an escaped quote on the third page, though it takes two
// characters in the source. The keys q and Esc named at the top are those showPage tests, so
// change both together.
const std::array<std::string_view, 23> kPage1 = {
    "╔══════════════════════════════════════════════════════════════════════════════╗"_cp437,
    "║-Pour afficher le tableau d'aide suivant pressez une touche.                  ║"_cp437,
    "║-Pour quitter cette fenêtre d'aide: pressez la touche (q) ou (Esc).           ║"_cp437,
    "║                                                                              ║"_cp437,
    "╠═══════════════════════╤════════════════╤═════════════════╤═══════════════════╣"_cp437,
    "║ Matthieu          =mt │Philémon    =phm│Josué        =jos│Ésaïe          =es ║"_cp437,
    "║ Marc              =mc │Hébreux     =he │Juges        =jg │Jérémie        =je ║"_cp437,
    "║ Luc               =lu │Jacques     =ja │Ruth         =ru │Lamentations...=la ║"_cp437,
    "║ Jean              =jn │1 Pierre    =1pi│1 Samuel     =1s │Ézéchiel       =ez ║"_cp437,
    "║ Actes des Apôtres =ac │2 Pierre    =2pi│2 Samuel     =2s │Daniel         =da ║"_cp437,
    "║ Romains           =ro │1 Jean      =1jn│1 Rois       =1r │Osée           =os ║"_cp437,
    "║ 1 Corinthiens     =1co│2 Jean      =2jn│2 Rois       =2r │Joël           =joe║"_cp437,
    "║ 2 Corinthiens     =2co│3 Jean      =3jn│1 Chroniques =1ch│Amos           =am ║"_cp437,
    "║ Galates           =ga │Jude        =jud│2 Chronique  =2ch│Abdias         =ab ║"_cp437,
    "║ Éphésiens         =ep │Apocalypse  =ap │Esdras       =esd│Jonas          =jon║"_cp437,
    "║ Philippiens       =ph │----------------│Néhémie      =ne │Michée         =mi ║"_cp437,
    "║ Colossiens        =col│                │Esther       =est│Nahum          =na ║"_cp437,
    "║ 1 Thessaloniciens =1th│Genèse      =ge │Job          =job│Habacuc        =ha ║"_cp437,
    "║ 2 Thessaloniciens =2th│Exode       =ex │Psaumes      =ps │Sophonie       =so ║"_cp437,
    "║ 1 Timothée        =1ti│Lévitique   =le │Proverbes    =pr │Aggée          =ag ║"_cp437,
    "║ 2 Timothée        =2ti│Nombres     =no │Ecclésiaste  =ec │Zacharie       =za ║"_cp437,
    "║ Tite              =tit│Deutéronome =de │Cantique...  =ca │Malachie       =mal║"_cp437,
    "╚═══════════════════════╧════════════════╧═════════════════╧═══════════════════╝"_cp437,
};

// Describes keys that other code handles, so a key changed there must be changed here too: o, f
// and 1 to 9 follow editorFileFor, i, v and m follow the CommandRow of each screen, and e and
// Space are the browse's own. The page keeps the 23 rows of the others because kPages holds
// pointers to arrays of that one size.
const std::array<std::string_view, 23> kPage2 = {
    "╔══════════════════════════════════════════════════════════════════════════════╗"_cp437,
    "║ ...SUITE                                                                     ║"_cp437,
    "║-Pour revenir à l'écran d'aide précédent: pressez un touche.                  ║"_cp437,
    "║-Pour afficher des versets contenant deux mots indépendants que vous tapez,   ║"_cp437,
    "║ tapez vos deux mots en les séparant par une virgule qui elle, signifie (et). ║"_cp437,
    "║ Exemple: pour afficher les versets qui contiennent ensemble les deux mots    ║"_cp437,
    "║ (Jésus) et (amour), tapez (Jésus,amour), mais sans les parenthèses.          ║"_cp437,
    "║-Pour afficher le verset suivant, pressez la barre d'espacement.              ║"_cp437,
    "║-Pour enregistrer tous les versets de la dernière commande (mode par mot(s)): ║"_cp437,
    "║ pressez la touche (t) après que le ou les premiers versets soient affichés.  ║"_cp437,
    "║ --Pour annuler cette recherche en cours, pressez la touche (Esc) ou (q).     ║"_cp437,
    "║-Pour quitter une fenêtre: pressez la touche (q) ou (q + retour) ou (Esc).    ║"_cp437,
    "║-Pour exécuter une autre recherche avec un ou plusieurs mots: (q+retour).     ║"_cp437,
    "║-Pour enregistrer le dernier verset qui est affiché: pressez la touche (e).   ║"_cp437,
    "║-Pour afficher l'écran de bienvenue et d'information: pressez la touche (i).  ║"_cp437,
    "║-Pour changer de version biblique, pressez la touche (v).                     ║"_cp437,
    "║-Pour changer le mode de recherche (soit par -mot- ou par -référence-):       ║"_cp437,
    "║ pressez la touche (m).                                                       ║"_cp437,
    "║-Pour afficher l'éditeur de texte (VISUAL, EDITOR, sinon nano ou vi) afin de  ║"_cp437,
    "║ voir les versets déjà enregistrés (ou pour éditer): pressez la touche (o).   ║"_cp437,
    "║-Pour lire le fichier d'études intégré dans *Lumavers*, pressez la touche (f).║"_cp437,
    "║-Pour créer vos propres études, pressez l'une des touches 1 à 9: (9 fichiers) ║"_cp437,
    "╚══════════════════════════════════════════════════════════════════════════════╝"_cp437,
};

// The signs of the word search and the accent rule, after the two pages
// above; any key turns the pages round: 1, 2, 3, then 1 again.
const std::array<std::string_view, 23> kPage3 = {
    "╔══════════════════════════════════════════════════════════════════════════════╗"_cp437,
    "║ ...SUITE (3)                                                                 ║"_cp437,
    "║-Pour revenir à la première page d'aide: pressez une touche.                  ║"_cp437,
    "║-La recherche par mot(s) comprend aussi ces signes, et autant de termes       ║"_cp437,
    "║ qu'on veut, séparés par des virgules, tous dans le verset:                   ║"_cp437,
    "║ \"foi\"            le mot entier: la foi, mais pas les fois;                   ║"_cp437,
    "║ \"fils de l'homme\" ces mots à la suite (la ponctuation entre eux ne compte    ║"_cp437,
    "║                  pas: Fils de l'homme, fils de l'homme?);                    ║"_cp437,
    "║ aim*             un mot qui commence ainsi: aime, aimait, bien-aimé;         ║"_cp437,
    "║ ~aimer           toutes les formes du mot: aime, aimèrent, aimé... (avec le  ║"_cp437,
    "║                  dictionnaire français de hunspell, paquet hunspell-fr);     ║"_cp437,
    "║ \"dieu\",amour     le mot entier Dieu, et amour n'importe où dans le verset.   ║"_cp437,
    "║-Avec un signe, majuscules et minuscules se valent pour toutes les lettres    ║"_cp437,
    "║ (É = é) et l'apostrophe et le trait d'union séparent les mots. Sans signe,   ║"_cp437,
    "║ la recherche est celle de la page précédente: (roi) trouve aussi (droit).    ║"_cp437,
    "║-Pour chercher sans tenir compte des accents (é = e), ou pour en tenir        ║"_cp437,
    "║ compte à nouveau, tapez (s) seul à la question des mots, puis (retour).      ║"_cp437,
    "║-Sous le compte des versets, une ligne aide parfois: mot entier, sans accents.║"_cp437,
    "║-Sous un verset: (l) lit tout son chapitre, où (c) met l'autre version à côté;║"_cp437,
    "║ après une recherche par mot(s), (r) liste les versets trouvés, (Entrée) lit. ║"_cp437,
    "║-Les références s'écrivent aussi comme dans les Bibles françaises (Gn 1.1,    ║"_cp437,
    "║ Rm 8.28, 1Co 13.4-7, Jn 3,16.18); plusieurs se séparent par (;): jn 3.16; 4.2║"_cp437,
    "╚══════════════════════════════════════════════════════════════════════════════╝"_cp437,
};

struct HelpReturn {
    // Not read when help closes, since the row is found by position; it is there for
    // rowsInEnumOrder to compare with that position.
    HelpContext context;
    Entry to;
    bool clear;  // the screen is cleared first; the scope prompt comes back under the help page
};

// Where the help goes back to, by the context the calling screen set: a row
// for each context, in the order of the enum.
constexpr std::array<HelpReturn, 10> kReturns = {{
    {HelpContext::None, Entry::Welcome, true},
    {HelpContext::Intro, Entry::Welcome, true},
    {HelpContext::Version, Entry::Version, true},
    {HelpContext::Search, Entry::Mode, true},
    {HelpContext::Reference, Entry::ReferenceFull, true},
    {HelpContext::NextReferenceVerse, Entry::ReferenceBrowse, true},
    {HelpContext::ScopePrompt, Entry::ScopePromptOnly, false},
    {HelpContext::ScopeNotFound, Entry::ScopeFull, true},
    {HelpContext::WordPrompt, Entry::WordPrompt, true},
    {HelpContext::NextFoundVerse, Entry::WordBrowse, true},
}};
// True when row n holds the context of value n, for all rows, and the last context fills the last
// row: NextFoundVerse is 9, and 9 + 1 is the size 10. A context added after NextFoundVerse needs a
// row of its own, and its name must take the place of NextFoundVerse here.
constexpr bool rowsInEnumOrder() {
    for (std::size_t n = 0; n < kReturns.size(); ++n) {
        if (static_cast<std::size_t>(kReturns[n].context) != n) return false;
    }
    return static_cast<std::size_t>(HelpContext::NextFoundVerse) + 1 == kReturns.size();
}
// A misplaced row stops the build here; at run time it would send the user to the wrong screen.
static_assert(rowsInEnumOrder(), "one return for each help context, in the enum's order");

// Shows one page (0, 1 or 2) and waits: true when the user leaves the help
// (q or Esc). The pages after the first keep its colour.
bool showPage(Program& program, int number) {
    Console& console = program.console;
    console.clearScreen();
    if (number == 0) program.colour(1);
    // Pointers, so that the texts are not copied. Another page needs the same 23 rows, a place
    // here and a new modulus in runHelpScreen.
    static const std::array<const std::array<std::string_view, 23>*, 3> kPages = {&kPage1, &kPage2, &kPage3};
    for (std::string_view line : *kPages[static_cast<std::size_t>(number)]) console.printLine(line);
    // Lower-cased, so Q leaves as q does; any other key but Esc answers false and turns the page.
    const std::string key = lowerCase(console.waitKey());
    return key == "q" || key == kEsc;
}

}  // namespace

Entry runHelpScreen(Program& program) {
    Console& console = program.console;
    // The page goes 0, 1, 2, and (2 + 1) % 3 brings it back to 0, so the loop ends only when
    // showPage tells that the user leaves.
    for (int page = 0;; page = (page + 1) % 3) {
        if (showPage(program, page)) break;
    }
    program.colour(8);
    // From the reference browse the context is NextReferenceVerse, row 5: the screen is cleared
    // and ReferenceBrowse entered again. The book is still open and currentLine unchanged, so
    // Space goes on from the verse that was shown before the help.
    const HelpReturn& back = kReturns[static_cast<std::size_t>(program.state.helpContext)];
    if (back.clear) console.clearScreen();
    return back.to;
}

}  // namespace lumavers
