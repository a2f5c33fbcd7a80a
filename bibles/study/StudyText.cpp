// Writes the study file that key f gives a folder without one: how to study
// with Lumavers, then a plan to read the whole Bible in a year, made from the
// table of the books' chapters (every chapter once, the New Testament and
// the Psalms twice), each day a line of references that the reference
// prompt takes as written.
//
//   lumavers-study-text VERSIFICATION.tsv OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kDays = 365;

constexpr const char* kIntroduction = R"(ÉTUDIER AVEC LUMAVERS
=====================

Ce fichier est le vôtre : Lumavers l'a écrit une fois, la première fois que vous avez
pressé la touche (f) dans ce dossier, et ne le touchera plus. Écrivez-y ce que vous voulez.

Chercher
--------
- Par référence (touche m, puis r) : tapez jn 3.16, Rm 8.28, ps 23 ou 1co 13.4-7 ;
  plusieurs à la fois se séparent par un point-virgule : jn 3.16; 1jn 4.8. La barre
  d'espacement montre le verset suivant.
- Par mot (touche m, puis m) : choisissez un livre (jn), toute la Bible (bi), l'Ancien (at)
  ou le Nouveau Testament (nt), puis tapez un mot. "foi" cherche le mot entier, "fils de
  l'homme" ces mots à la suite, aim* un début de mot, ~aimer toutes les formes du mot ; des
  termes séparés par des virgules doivent tous être dans le verset. La ligne s seule
  cherche sans tenir compte des accents.

Garder
------
- La touche e garde le verset affiché dans le cahier, lumavers.txt ; la touche t, après un
  premier verset trouvé, garde tous ceux de la recherche. La touche o ouvre le cahier.
- Les touches 1 à 9 ouvrent vos propres fichiers d'étude, enseig01.txt à enseig09.txt :
  un par sujet, par exemple, où recopier du cahier ce qui sert à l'étude.

Une façon de faire : choisir un sujet (la foi, la prière), chercher ses mots entiers dans
le Nouveau Testament, garder les versets qui parlent le plus, puis les relire dans leur
chapitre et noter dans un fichier d'étude ce que l'on en comprend.

LIRE TOUTE LA BIBLE EN UN AN
============================

Chaque jour, trois lectures : la Bible dans l'ordre, de la Genèse à l'Apocalypse ; le
Nouveau Testament une seconde fois ; et les Psaumes une seconde fois. Chaque ligne se tape
telle quelle à la question de la recherche par référence : la barre d'espacement lit les
chapitres l'un après l'autre.

)";

struct Chapter {
    std::string book;
    int number;
};

// The references of chapters [first, last) of the list: a book's run of
// chapters as "ge 1-3", runs of several books separated by "; ".
std::string references(const std::vector<Chapter>& chapters, std::size_t first, std::size_t last) {
    std::string text;
    for (std::size_t at = first; at < last;) {
        std::size_t end = at;
        while (end + 1 < last && chapters[end + 1].book == chapters[at].book) ++end;
        if (!text.empty()) text += "; ";
        text += chapters[at].book + " " + std::to_string(chapters[at].number);
        if (end > at) text += "-" + std::to_string(chapters[end].number);
        at = end + 1;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage : lumavers-study-text VERSIFICATION.tsv SORTIE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<Chapter> all, newTestament, psalms;
    bool inNewTestament = false;
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Chapter chapter;
        int verses = 0;
        if (!(fields >> chapter.book >> chapter.number >> verses)) continue;
        if (chapter.book == "mt") inNewTestament = true;
        all.push_back(chapter);
        if (inNewTestament) newTestament.push_back(chapter);
        if (chapter.book == "ps") psalms.push_back(chapter);
    }
    if (all.size() != 1189 || newTestament.size() != 260 || psalms.size() != 150) {
        std::cerr << "lumavers-study-text : la table des chapitres n'est pas celle des 66 livres\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << kIntroduction;
    const auto slice = [](const std::vector<Chapter>& chapters, int day) {
        const std::size_t n = chapters.size();
        return std::pair{n * static_cast<std::size_t>(day - 1) / kDays, n * static_cast<std::size_t>(day) / kDays};
    };
    for (int day = 1; day <= kDays; ++day) {
        std::string reading;
        for (const std::vector<Chapter>* track : {&all, &newTestament, &psalms}) {
            const auto [first, last] = slice(*track, day);
            if (first == last) continue;
            if (!reading.empty()) reading += "; ";
            reading += references(*track, first, last);
        }
        out << "Jour " << day << " : " << reading << "\n";
    }
    out.close();
    return out ? 0 : 1;
}
