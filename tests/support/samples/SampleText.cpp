/*
 * Makes the French text of one verse, in CP437, by drawing clauses from fixed tables with a
 * generator seeded from the book, chapter and verse. verseText has a VerseWriter draw the clauses,
 * which are the same for both versions, then joined punctuates them with a second generator that
 * differs by version, and reword changes the vocabulary of the d- version. Results depend on the
 * order of the draws as well as on the tables: adding a table entry, a draw or a branch that draws
 * changes the sample text.
 */
#include "support/samples/SampleText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "text/Cp437.h"

namespace lumavers::samples {
namespace {

// splitmix64: tiny, and the same numbers on every compiler and library, so
// the sample files are the same everywhere.
class Rng {
public:
    // Any seed will do, zero included, because next() adds its constant before it mixes.
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // The state just moves on by a fixed odd step, so it passes through all 2^64 values before it
    // repeats. The mixing is done on the copy z and does not feed back into the state. The sums
    // and products are meant to wrap, which is well defined for unsigned integers.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must not be 0, since that would divide by zero, so pick needs a table
    // with at least one entry. The remainder favours low results very slightly, which does not
    // show with table sizes and percentages this far below 2^64.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    // Both ends can come out: between(30, 100) asks for below(71), 0 to 70, and adds 30. high must
    // not be less than low.
    int between(int low, int high) {
        return low + static_cast<int>(below(static_cast<std::size_t>(high - low + 1)));
    }
    // Chances are counted in thousandths, to keep floating point out of it.
    bool chance(int perThousand) { return below(1000) < static_cast<std::size_t>(perThousand); }
    // Costs exactly one draw, even for a table of one entry. The result refers into the table
    // itself, so it is good for as long as the table is. An entry listed several times is drawn
    // that much more often, which is how the tables give weight to "#".
    template <typename T>
    const T& pick(std::span<const T> items) {
        return items[below(items.size())];
    }

private:
    // Copying an Rng copies this too, and both copies would then give the same numbers; functions
    // that draw therefore take the generator by reference.
    std::uint64_t state_;
};

using Words = std::span<const std::string_view>;

// The text may hold placeholders, as in "# et #". The plural flag can't be worked out from the
// text, so it is set by hand and decides which form of the Predicate deed() writes.
struct Subject {
    std::string_view text;
    bool plural;
};

// A verb phrase for a singular and for a plural subject. Singular forms never
// agree in gender, so "la reine" and "le roi" take the same ones.
struct Predicate {
    // Both forms must say the same thing with the same placeholders, because the subject alone
    // decides which is used. They also carry the possessives: "avec ses troupeaux" beside "avec
    // leurs troupeaux".
    std::string_view singular;
    std::string_view plural;
};

// Placeholders in the tables, filled when a clause is written:
//   #  a name of a person     @  a town
//   &  a few (days, years)    %  a number in words
//   *  a head count           $  words spoken (a saying)

// --- Names -----------------------------------------------------------------

constexpr std::string_view kOldPersons[] = {
    "Moïse"_cp437,   "Aaron"_cp437,   "Josué"_cp437,   "Caleb"_cp437,    "David"_cp437,   "Salomon"_cp437,
    "Samuel"_cp437,  "Saül"_cp437,    "Élie"_cp437,    "Élisée"_cp437,   "Abraham"_cp437, "Isaac"_cp437,
    "Jacob"_cp437,   "Joseph"_cp437,  "Ésaü"_cp437,    "Gédéon"_cp437,   "Jonathan"_cp437, "Absalom"_cp437,
    "Joab"_cp437,    "Ézéchias"_cp437, "Josias"_cp437, "Néhémie"_cp437,  "Esdras"_cp437,  "Daniel"_cp437,
    "Noé"_cp437,     "Lévi"_cp437,    "Ruben"_cp437,   "Benjamin"_cp437, "Éphraïm"_cp437, "Manassé"_cp437,
    "Achab"_cp437,   "Jéhu"_cp437,    "Boaz"_cp437,    "Rébecca"_cp437,  "Rachel"_cp437,  "Léa"_cp437,
    "Anne"_cp437,    "Débora"_cp437,  "Jéthro"_cp437,  "Zorobabel"_cp437, "Mardochée"_cp437, "Gad"_cp437,
};

// Used instead of kOldPersons from book kFirstNewBook on. No name stands twice in either table, so
// comparing the text of two names is enough for person() to tell whether they are the same entry.
constexpr std::string_view kNewPersons[] = {
    "Pierre"_cp437,   "Jean"_cp437,      "Jacques"_cp437,  "André"_cp437,   "Philippe"_cp437, "Thomas"_cp437,
    "Matthieu"_cp437, "Marie"_cp437,     "Marthe"_cp437,   "Lazare"_cp437,  "Paul"_cp437,     "Barnabas"_cp437,
    "Silas"_cp437,    "Timothée"_cp437,  "Tite"_cp437,     "Étienne"_cp437, "Hérode"_cp437,   "Pilate"_cp437,
    "Nicodème"_cp437, "Zachée"_cp437,    "Corneille"_cp437, "Apollos"_cp437, "Priscille"_cp437, "Aquilas"_cp437,
    "Lydie"_cp437,    "Onésime"_cp437,   "Épaphras"_cp437, "Tychique"_cp437,
};

// The names are written without a preposition; the patterns supply "à", "vers", "pour" or "de"
// before the "@".
constexpr std::string_view kOldTowns[] = {
    "Jérusalem"_cp437, "Hébron"_cp437,   "Béthel"_cp437, "Sichem"_cp437,     "Jéricho"_cp437, "Gabaon"_cp437,
    "Silo"_cp437,      "Samarie"_cp437,  "Bethléhem"_cp437, "Rama"_cp437,    "Gaza"_cp437,    "Beer-Schéba"_cp437,
    "Mitspa"_cp437,    "Guilgal"_cp437,  "Dan"_cp437,    "Ninive"_cp437,     "Babylone"_cp437, "Tyr"_cp437,
    "Sidon"_cp437,     "Damas"_cp437,    "Sion"_cp437,   "Kadès"_cp437,
};

// A town that starts with a vowel, such as "Antioche", is fine here: "@" goes through appendName
// just as "#" does, so a pattern ending in "de" would give "d'Antioche".
constexpr std::string_view kNewTowns[] = {
    "Nazareth"_cp437, "Capernaüm"_cp437, "Béthanie"_cp437,  "Jérusalem"_cp437, "Jéricho"_cp437, "Antioche"_cp437,
    "Éphèse"_cp437,   "Corinthe"_cp437,  "Rome"_cp437,      "Césarée"_cp437,   "Damas"_cp437,   "Philippes"_cp437,
    "Thessalonique"_cp437, "Athènes"_cp437, "Joppé"_cp437,  "Lystre"_cp437,    "Tarse"_cp437,   "Bérée"_cp437,
    "Troas"_cp437,    "Cana"_cp437,
};

// Small counts for a length of stay, as in "demeura & jours à @". They are all above one, so the
// noun after "&" can be written in the plural.
constexpr std::string_view kFew[] = {
    "deux"_cp437, "trois"_cp437, "cinq"_cp437, "sept"_cp437, "dix"_cp437, "douze"_cp437, "quarante"_cp437,
};

// A wider range than kFew, for ages, prices and numbers of shepherds. Here too a count of one
// would break the plural nouns that follow "%".
constexpr std::string_view kNumbers[] = {
    "deux"_cp437,     "trois"_cp437,     "cinq"_cp437,       "sept"_cp437,        "dix"_cp437,
    "douze"_cp437,    "vingt"_cp437,     "trente"_cp437,     "quarante"_cp437,    "cinquante"_cp437,
    "soixante-dix"_cp437, "cent"_cp437,  "cent vingt"_cp437, "trois cents"_cp437, "quatre cents"_cp437,
};

// Reached through a single pattern, the family line that ends in "fut de *". An entry must
// therefore read well straight after "de" and with no noun behind it.
constexpr std::string_view kHeadCounts[] = {
    "mille"_cp437, "deux mille"_cp437, "cinq mille"_cp437, "douze mille"_cp437, "quarante mille"_cp437,
    "quarante-six mille cinq cents"_cp437, "soixante-deux mille sept cents"_cp437, "trente-deux mille deux cents"_cp437,
};

// --- Words spoken ------------------------------------------------------------

constexpr std::string_view kOldSayings[] = {
    "lève-toi et pars pour @ avant le jour"_cp437,
    "n'aie point de crainte, je marcherai devant toi"_cp437,
    "écoute la prière de ta servante"_cp437,
    "prends ce manteau et va vers ton frère"_cp437,
    "rassemble le peuple devant la tente d'assignation"_cp437,
    "laisse ton serviteur trouver grâce devant toi"_cp437,
    "montez et voyez le pays que vous recevrez en partage"_cp437,
    "pourquoi as-tu agi ainsi envers moi"_cp437,
    "donne-moi un peu d'eau de ta cruche"_cp437,
    "retourne dans la maison de ton père"_cp437,
    "ne touche point aux choses consacrées"_cp437,
    "que ma demande soit exaucée aujourd'hui"_cp437,
    "nous sommes tes serviteurs, fais de nous ce qui te semblera bon"_cp437,
    "place ici une pierre en souvenir de ce jour"_cp437,
    "va, compte les hommes de la tribu de #"_cp437,
    "où sont les bergers qui gardaient ce troupeau"_cp437,
    "je ne partirai pas sans toi"_cp437,
    "ton serviteur est vieux, ses yeux sont faibles"_cp437,
};

// Like kOldSayings, this is drawn when a pattern holds "$", and the saying is expanded in turn, so
// it may hold "#" or "@". It must not hold "$": expand would then call itself again for as long as
// such a saying was drawn.
constexpr std::string_view kNewSayings[] = {
    "viens avec moi jusqu'à @"_cp437,
    "prends ce que tu as reçu et retourne chez les tiens"_cp437,
    "ne t'inquiète pas du lendemain, marche avec nous"_cp437,
    "que cherchez-vous dans ce lieu"_cp437,
    "venez voir ce qui est arrivé"_cp437,
    "assieds-toi et écoute"_cp437,
    "rentre dans ta maison et raconte ce que tu as vu"_cp437,
    "donnez-leur du pain et du poisson"_cp437,
    "nous avons vu des signes nouveaux aujourd'hui"_cp437,
    "pourquoi êtes-vous troublés"_cp437,
    "remplis les vases d'eau et porte-les au maître du repas"_cp437,
    "qui de vous laisserait sa brebis sans la chercher"_cp437,
    "rends compte de ce que tu as fait de tes biens"_cp437,
    "préparez la salle pour le repas du soir"_cp437,
    "ce que tu fais, fais-le sans tarder"_cp437,
};

// --- Old Testament stories -----------------------------------------------------

constexpr Subject kOldSubjects[] = {
    {"le roi"_cp437, false},
    {"le peuple"_cp437, false},
    {"tout Israël"_cp437, false},
    {"les fils d'Israël"_cp437, true},
    {"les anciens d'Israël"_cp437, true},
    {"le sacrificateur"_cp437, false},
    {"les sacrificateurs"_cp437, true},
    {"les Lévites"_cp437, true},
    {"la femme"_cp437, false},
    {"le jeune homme"_cp437, false},
    {"ses frères"_cp437, true},
    {"les habitants de la ville"_cp437, true},
    {"le prophète"_cp437, false},
    {"les serviteurs du roi"_cp437, true},
    {"cet homme"_cp437, false},
    {"#"_cp437, false},
    {"#"_cp437, false},
    {"#"_cp437, false},
    {"#"_cp437, false},
    {"# et #"_cp437, true},
    {"les chefs de l'armée"_cp437, true},
    {"le berger"_cp437, false},
    {"sa mère"_cp437, false},
    {"les gardes de la porte"_cp437, true},
    {"toute l'assemblée"_cp437, false},
    {"les hommes de Juda"_cp437, true},
    {"le messager"_cp437, false},
    {"la reine"_cp437, false},
    {"les fils de #"_cp437, true},
};

// Subject and predicate are drawn independently, so each entry has to make sense after each entry
// of kOldSubjects, people or crowd. "les Lévites" is plural and takes the second form: "les
// Lévites partirent pour Silo avec leurs troupeaux".
constexpr Predicate kOldDeeds[] = {
    {"se leva avant l'aurore"_cp437, "se levèrent avant l'aurore"_cp437},
    {"partit pour @ avec ses troupeaux"_cp437, "partirent pour @ avec leurs troupeaux"_cp437},
    {"monta vers @"_cp437, "montèrent vers @"_cp437},
    {"descendit jusqu'à @"_cp437, "descendirent jusqu'à @"_cp437},
    {"bâtit un autel de pierres brutes"_cp437, "bâtirent un autel de pierres brutes"_cp437},
    {"dressa sa tente non loin de @"_cp437, "dressèrent leurs tentes non loin de @"_cp437},
    {"prit % bergers à son service"_cp437, "prirent % bergers à leur service"_cp437},
    {"fit ce qui était juste envers l'étranger"_cp437, "firent ce qui était juste envers l'étranger"_cp437},
    {"rassembla les anciens sur la place"_cp437, "rassemblèrent les anciens sur la place"_cp437},
    {"s'inclina le visage contre terre"_cp437, "s'inclinèrent le visage contre terre"_cp437},
    {"envoya des messagers vers #"_cp437, "envoyèrent des messagers vers #"_cp437},
    {"habita longtemps dans la région de @"_cp437, "habitèrent longtemps dans la région de @"_cp437},
    {"sortit de la ville à la tombée du jour"_cp437, "sortirent de la ville à la tombée du jour"_cp437},
    {"répondit sans colère"_cp437, "répondirent sans colère"_cp437},
    {"pleura longuement sur la route"_cp437, "pleurèrent longuement sur la route"_cp437},
    {"offrit un holocauste de bonne odeur"_cp437, "offrirent des holocaustes de bonne odeur"_cp437},
    {"frappa la terre de son bâton"_cp437, "frappèrent la terre de leurs bâtons"_cp437},
    {"garda les brebis de son père"_cp437, "gardèrent les brebis de leur père"_cp437},
    {"creusa un puits au fond de la vallée"_cp437, "creusèrent un puits au fond de la vallée"_cp437},
    {"mangea du pain d'orge et but l'eau du torrent"_cp437,
     "mangèrent du pain d'orge et burent l'eau du torrent"_cp437},
    {"traversa le Jourdain au gué"_cp437, "traversèrent le Jourdain au gué"_cp437},
    {"trembla de tout son corps"_cp437, "tremblèrent de tout leur corps"_cp437},
    {"entendit le son du cor"_cp437, "entendirent le son du cor"_cp437},
    {"vit la poussière s'élever sur la plaine"_cp437, "virent la poussière s'élever sur la plaine"_cp437},
    {"déchira ses vêtements et se couvrit de cendre"_cp437,
     "déchirèrent leurs vêtements et se couvrirent de cendre"_cp437},
    {"apporta de l'huile, du vin et des figues à #"_cp437,
     "apportèrent de l'huile, du vin et des figues à #"_cp437},
    {"retourna dans sa maison"_cp437, "retournèrent dans leurs maisons"_cp437},
    {"s'assit à l'ombre du figuier"_cp437, "s'assirent à l'ombre du figuier"_cp437},
    {"reçut la bénédiction des anciens"_cp437, "reçurent la bénédiction des anciens"_cp437},
    {"refusa d'écouter ces paroles"_cp437, "refusèrent d'écouter ces paroles"_cp437},
    {"marcha trois jours dans le désert sans trouver d'eau"_cp437,
     "marchèrent trois jours dans le désert sans trouver d'eau"_cp437},
    {"se cacha dans une caverne de la montagne"_cp437, "se cachèrent dans une caverne de la montagne"_cp437},
    {"conclut un accord avec #"_cp437, "conclurent un accord avec #"_cp437},
    {"acheta un champ pour % sicles d'argent"_cp437, "achetèrent un champ pour % sicles d'argent"_cp437},
    {"chercha un lieu pour y passer la nuit"_cp437, "cherchèrent un lieu pour y passer la nuit"_cp437},
    {"chargea les ânes de blé"_cp437, "chargèrent les ânes de blé"_cp437},
    {"laboura la terre jusqu'au soir"_cp437, "labourèrent la terre jusqu'au soir"_cp437},
    {"compta les jours de la fête"_cp437, "comptèrent les jours de la fête"_cp437},
    {"éleva la voix au milieu du camp"_cp437, "élevèrent la voix au milieu du camp"_cp437},
    {"attendit le retour de #"_cp437, "attendirent le retour de #"_cp437},
    {"demeura & jours à @"_cp437, "demeurèrent & jours à @"_cp437},
    {"se mit en route vers le pays de ses pères"_cp437, "se mirent en route vers le pays de leurs pères"_cp437},
};

// Added after a predicate with just a space, so an entry must read as the tail of the clause,
// without a comma or capital of its own. A name after "de" is still elided here: "selon la coutume
// de la maison d'Isaac".
constexpr std::string_view kOldCircumstances[] = {
    "en ce temps-là"_cp437,
    "dans le désert de Juda"_cp437,
    "sur la montagne"_cp437,
    "près du Jourdain"_cp437,
    "à la porte de la ville"_cp437,
    "au temps de la moisson"_cp437,
    "pendant sept jours"_cp437,
    "jusqu'à ce jour"_cp437,
    "au milieu du camp"_cp437,
    "le soir venu"_cp437,
    "sous les yeux de tout le peuple"_cp437,
    "la troisième année du règne de #"_cp437,
    "au pays de Canaan"_cp437,
    "sous le grand chêne"_cp437,
    "auprès du puits"_cp437,
    "dans la vallée"_cp437,
    "le premier jour du mois"_cp437,
    "selon la coutume de la maison de #"_cp437,
    "au retour de la guerre"_cp437,
    "à la saison des pluies"_cp437,
};

// Three of the nine entries are "#", so a third of the speakers are named persons. All are
// singular, because kOldSpeaking has singular verbs alone.
constexpr std::string_view kOldSpeakers[] = {
    "#"_cp437, "#"_cp437, "#"_cp437, "le roi"_cp437, "le prophète"_cp437, "la femme"_cp437,
    "le sacrificateur"_cp437, "le messager"_cp437, "son père"_cp437,
};

// Stands between the speaker and the colon that speech() adds, so an entry ends before the colon
// and leaves the spoken words out.
constexpr std::string_view kOldSpeaking[] = {
    "dit à #"_cp437,          "répondit à #"_cp437,       "dit au peuple"_cp437,
    "parla ainsi aux anciens"_cp437, "cria à ses serviteurs"_cp437, "dit en lui-même"_cp437,
};

// Whole clauses, added where familyChance allows them. They serve both testaments: in "mt" and
// "lu" the "#" comes from kNewPersons. person() compares a name with the one just before it, so in
// "les fils de # furent #, # et #" the first and third names can be the same.
constexpr std::string_view kFamilyLines[] = {
    "# engendra #"_cp437,
    "# vécut % ans, et il engendra #"_cp437,
    "les fils de # furent #, # et #"_cp437,
    "voici la postérité de #"_cp437,
    "# fut le père de #"_cp437,
    "# était âgé de % ans lorsqu'il engendra #"_cp437,
    "ce sont là les chefs de la famille de #"_cp437,
    "#, fils de #, fils de #"_cp437,
    "le nombre des hommes de la tribu de # fut de *"_cp437,
    "ceux de la tribu de # campaient à l'orient"_cp437,
    "les fils de # habitaient à @"_cp437,
};

// Has two uses: one in ten of the filler clauses of a Story book, and the single clause of a short
// verse in any Old Testament book. Entries must therefore suit a poem or an oracle as well as a
// story.
constexpr std::string_view kOldShortLines[] = {
    "il mourut"_cp437,
    "ils se turent"_cp437,
    "il s'en alla"_cp437,
    "ils se retirèrent"_cp437,
    "la chose fut faite ainsi"_cp437,
    "il y eut un grand silence"_cp437,
    "ils mangèrent et furent rassasiés"_cp437,
    "# mourut à @"_cp437,
    "le peuple se tut"_cp437,
    "ils partirent"_cp437,
    "c'était le soir"_cp437,
    "la nuit tomba"_cp437,
    "ils se séparèrent"_cp437,
};

// --- Psalms, proverbs and laments ---------------------------------------------

constexpr Subject kPoemSubjects[] = {
    {"le juste"_cp437, false},
    {"le méchant"_cp437, false},
    {"l'insensé"_cp437, false},
    {"le sage"_cp437, false},
    {"mon âme"_cp437, false},
    {"mes ennemis"_cp437, true},
    {"les cieux"_cp437, true},
    {"la terre"_cp437, false},
    {"l'homme droit"_cp437, false},
    {"les rois de la terre"_cp437, true},
    {"la sagesse"_cp437, false},
    {"le pauvre"_cp437, false},
    {"les peuples"_cp437, true},
    {"la langue du menteur"_cp437, false},
    {"le paresseux"_cp437, false},
    {"mes yeux"_cp437, true},
    {"la mer"_cp437, false},
    {"le vent du désert"_cp437, false},
    {"l'orgueilleux"_cp437, false},
    {"les fils de l'homme"_cp437, true},
    {"ma bouche"_cp437, false},
};

// Poems are told in the present tense, unlike the deeds of the stories. Possessives and
// participles follow the number here as well: "qu'il a creusée" beside "qu'ils ont creusée".
constexpr Predicate kPoemStates[] = {
    {"se réjouit au matin"_cp437, "se réjouissent au matin"_cp437},
    {"tremble devant sa face"_cp437, "tremblent devant sa face"_cp437},
    {"marche dans l'intégrité"_cp437, "marchent dans l'intégrité"_cp437},
    {"tend des pièges dans l'ombre"_cp437, "tendent des pièges dans l'ombre"_cp437},
    {"s'évanouit comme la fumée"_cp437, "s'évanouissent comme la fumée"_cp437},
    {"crie dans la détresse"_cp437, "crient dans la détresse"_cp437},
    {"chante un chant nouveau"_cp437, "chantent un chant nouveau"_cp437},
    {"se dessèche comme l'herbe des champs"_cp437, "se dessèchent comme l'herbe des champs"_cp437},
    {"trouve le chemin de la vie"_cp437, "trouvent le chemin de la vie"_cp437},
    {"a soif des eaux vives"_cp437, "ont soif des eaux vives"_cp437},
    {"ressemble à un arbre près d'un ruisseau"_cp437, "ressemblent à des arbres près d'un ruisseau"_cp437},
    {"attend le secours d'en haut"_cp437, "attendent le secours d'en haut"_cp437},
    {"raconte les oeuvres du Très-Haut"_cp437, "racontent les oeuvres du Très-Haut"_cp437},
    {"méprise l'instruction"_cp437, "méprisent l'instruction"_cp437},
    {"amasse des trésors pour le jour de la colère"_cp437, "amassent des trésors pour le jour de la colère"_cp437},
    {"s'incline vers la poussière"_cp437, "s'inclinent vers la poussière"_cp437},
    {"veille sur les sentiers de l'orphelin"_cp437, "veillent sur les sentiers de l'orphelin"_cp437},
    {"proclame la justice dans l'assemblée"_cp437, "proclament la justice dans l'assemblée"_cp437},
    {"gémit pendant la nuit"_cp437, "gémissent pendant la nuit"_cp437},
    {"se lève avant l'aube"_cp437, "se lèvent avant l'aube"_cp437},
    {"parle avec droiture"_cp437, "parlent avec droiture"_cp437},
    {"tombe dans la fosse qu'il a creusée"_cp437, "tombent dans la fosse qu'ils ont creusée"_cp437},
    {"fait briller la sagesse"_cp437, "font briller la sagesse"_cp437},
    {"aime la réprimande"_cp437, "aiment la réprimande"_cp437},
    {"reste ferme au jour de l'épreuve"_cp437, "restent fermes au jour de l'épreuve"_cp437},
};

// Takes the place of the circumstances in a poem: deed() adds one of these to 400 in 1000 of its
// poem clauses.
constexpr std::string_view kPoemImages[] = {
    "comme la rosée du matin"_cp437,
    "comme un troupeau sans berger"_cp437,
    "à l'ombre de tes ailes"_cp437,
    "au jour de la détresse"_cp437,
    "dans le pays des vivants"_cp437,
    "d'âge en âge"_cp437,
    "sous le soleil"_cp437,
    "au temps fixé"_cp437,
    "comme une biche altérée"_cp437,
    "sur les hauteurs"_cp437,
    "à la porte des grands"_cp437,
    "comme le cèdre du Liban"_cp437,
    "devant la face des peuples"_cp437,
};

// Complete clauses, drawn for the 45 in 100 poem fillers that are not built from a subject and a
// state. Neither these nor the other poem tables hold placeholders, so a name in a poem comes from
// one of the common word clauses.
constexpr std::string_view kPoemLines[] = {
    "je lève les yeux vers les collines lointaines"_cp437,
    "tu as changé mes larmes en chants de fête"_cp437,
    "mon âme, loue le Très-Haut sans relâche"_cp437,
    "j'ai cherché dans la nuit celui que j'aime"_cp437,
    "la sagesse élève sa voix sur les places"_cp437,
    "mon fils, retiens les conseils de ta mère"_cp437,
    "ne te glorifie pas du jour qui vient"_cp437,
    "mieux vaut un morceau de pain sec et le repos qu'une maison pleine de disputes"_cp437,
    "tes yeux sont comme des colombes au bord des eaux"_cp437,
    "comment la ville si peuplée est-elle devenue déserte"_cp437,
    "ma harpe ne joue plus que des airs de deuil"_cp437,
    "les jours de l'homme passent comme l'ombre du soir"_cp437,
    "j'ai dit en moi-même: tout passe et rien ne demeure"_cp437,
    "qui peut compter la poussière de la terre"_cp437,
    "le fleuve coule et ne se lasse pas"_cp437,
    "l'homme prudent cache ce qu'il sait"_cp437,
    "la réponse douce calme la colère"_cp437,
    "mes os se dessèchent, ma force m'abandonne"_cp437,
};

// --- Prophets ------------------------------------------------------------------

constexpr Subject kOracleSubjects[] = {
    {"les villes de Juda"_cp437, true},
    {"ce peuple"_cp437, false},
    {"la fille de Sion"_cp437, false},
    {"les nations"_cp437, true},
    {"le pays"_cp437, false},
    {"les rois de la terre"_cp437, true},
    {"Babylone"_cp437, false},
    {"Moab"_cp437, false},
    {"mes serviteurs"_cp437, true},
    {"le reste d'Israël"_cp437, false},
    {"Jérusalem"_cp437, false},
    {"les montagnes"_cp437, true},
    {"le désert"_cp437, false},
    {"vos fils et vos filles"_cp437, true},
    {"les bergers"_cp437, true},
    {"Édom"_cp437, false},
    {"les îles lointaines"_cp437, true},
    {"la maison de Jacob"_cp437, false},
};

// The future tense sets the oracles apart from stories and poems. The subjects include towns and
// countries as well as peoples, so a predicate has to fit all of them.
constexpr Predicate kOracleFutures[] = {
    {"tombera par l'épée"_cp437, "tomberont par l'épée"_cp437},
    {"se réjouira au jour du retour"_cp437, "se réjouiront au jour du retour"_cp437},
    {"verra la gloire promise"_cp437, "verront la gloire promise"_cp437},
    {"reviendra de la captivité"_cp437, "reviendront de la captivité"_cp437},
    {"boira la coupe de la colère"_cp437, "boiront la coupe de la colère"_cp437},
    {"habitera en sécurité"_cp437, "habiteront en sécurité"_cp437},
    {"portera la honte de ses fautes"_cp437, "porteront la honte de leurs fautes"_cp437},
    {"fleurira comme le lis"_cp437, "fleuriront comme le lis"_cp437},
    {"ne bâtira plus de murailles"_cp437, "ne bâtiront plus de murailles"_cp437},
    {"connaîtra la force de mon bras"_cp437, "connaîtront la force de mon bras"_cp437},
    {"pleurera sur ses ruines"_cp437, "pleureront sur leurs ruines"_cp437},
    {"criera de douleur"_cp437, "crieront de douleur"_cp437},
    {"se couvrira de sac"_cp437, "se couvriront de sac"_cp437},
    {"ne trouvera plus de repos"_cp437, "ne trouveront plus de repos"_cp437},
    {"chantera dans les vignes"_cp437, "chanteront dans les vignes"_cp437},
    {"relèvera les murs abattus"_cp437, "relèveront les murs abattus"_cp437},
    {"errera de mer en mer"_cp437, "erreront de mer en mer"_cp437},
    {"rendra compte de ses actes"_cp437, "rendront compte de leurs actes"_cp437},
};

// Times, places and manners that can close a prediction; 300 in 1000 of the clauses built from a
// subject and a future get one.
constexpr std::string_view kOracleTimes[] = {
    "en ce jour-là"_cp437,
    "à la fin des temps"_cp437,
    "du nord au midi"_cp437,
    "au milieu des nations"_cp437,
    "dans les jours qui viennent"_cp437,
    "comme aux jours anciens"_cp437,
    "sans que personne vienne à son secours"_cp437,
    "avant que l'année soit achevée"_cp437,
};

// Half of the fillers in an oracle. Some lines hold "@" or "#", so they must go through
// expanded(), and since the Oracle books all come before kFirstNewBook, the names are from the Old
// Testament tables.
constexpr std::string_view kOracleLines[] = {
    "je rassemblerai les brebis dispersées sur les collines"_cp437,
    "je briserai le bâton de l'oppresseur"_cp437,
    "je ferai venir la disette sur leurs champs"_cp437,
    "j'étendrai ma main contre @"_cp437,
    "je vous donnerai des chefs selon la justice"_cp437,
    "je changerai leurs cris en chants"_cp437,
    "je les ramènerai dans la terre de leurs pères"_cp437,
    "je ferai jaillir des sources dans le sol desséché"_cp437,
    "je ne garderai plus le silence"_cp437,
    "je vous ai avertis dès le matin, et vous n'avez pas écouté"_cp437,
    "montagnes, écoutez, et vous, vallées, soyez attentives"_cp437,
    "malheur à ceux qui bâtissent sur l'injustice"_cp437,
    "voici, des jours viendront"_cp437,
    "lamentez-vous, habitants du rivage"_cp437,
    "la vision fut donnée à #, fils de #"_cp437,
    "la sentinelle crie du haut de la tour"_cp437,
    "le moissonneur laisse tomber sa faucille"_cp437,
    "la vigne est arrachée et le pressoir est vide"_cp437,
};

// --- Gospels and Acts ----------------------------------------------------------

constexpr Subject kNewSubjects[] = {
    {"les disciples"_cp437, true},
    {"la foule"_cp437, false},
    {"un pharisien"_cp437, false},
    {"les scribes et les pharisiens"_cp437, true},
    {"un aveugle"_cp437, false},
    {"le centenier"_cp437, false},
    {"les apôtres"_cp437, true},
    {"#"_cp437, false},
    {"#"_cp437, false},
    {"#"_cp437, false},
    {"une femme de la ville"_cp437, false},
    {"les Juifs"_cp437, true},
    {"le gouverneur"_cp437, false},
    {"les soldats"_cp437, true},
    {"un jeune homme"_cp437, false},
    {"les frères"_cp437, true},
    {"toute l'Église"_cp437, false},
    {"les principaux sacrificateurs"_cp437, true},
    {"un docteur de la loi"_cp437, false},
    {"les douze"_cp437, true},
    {"le geôlier"_cp437, false},
    {"les gens du pays"_cp437, true},
    {"# et #"_cp437, true},
    {"la multitude"_cp437, false},
};

// Shared by four genres: Gospel, Acts, Letter and Vision all call deed() with kNewSubjects and
// this table. A new entry therefore shows up in the letters and the vision too, not just in the
// stories.
constexpr Predicate kNewDeeds[] = {
    {"entra dans la synagogue"_cp437, "entrèrent dans la synagogue"_cp437},
    {"monta dans la barque"_cp437, "montèrent dans la barque"_cp437},
    {"se rendit à @"_cp437, "se rendirent à @"_cp437},
    {"descendit à @"_cp437, "descendirent à @"_cp437},
    {"annonça la bonne nouvelle dans les villages"_cp437, "annoncèrent la bonne nouvelle dans les villages"_cp437},
    {"reçut le baptême au bord du Jourdain"_cp437, "reçurent le baptême au bord du Jourdain"_cp437},
    {"rompit le pain dans la maison"_cp437, "rompirent le pain dans les maisons"_cp437},
    {"s'étonna de ces paroles"_cp437, "s'étonnèrent de ces paroles"_cp437},
    {"murmura contre lui"_cp437, "murmurèrent contre lui"_cp437},
    {"jeta les filets dans la mer"_cp437, "jetèrent les filets dans la mer"_cp437},
    {"demeura & jours à @"_cp437, "demeurèrent & jours à @"_cp437},
    {"se mit à enseigner au bord de la mer"_cp437, "se mirent à enseigner au bord de la mer"_cp437},
    {"prit la parole au milieu de l'assemblée"_cp437, "prirent la parole au milieu de l'assemblée"_cp437},
    {"ne comprit pas ce qu'il disait"_cp437, "ne comprirent pas ce qu'il disait"_cp437},
    {"apporta les malades sur des nattes"_cp437, "apportèrent les malades sur des nattes"_cp437},
    {"s'embarqua pour @"_cp437, "s'embarquèrent pour @"_cp437},
    {"passa de l'autre côté du lac"_cp437, "passèrent de l'autre côté du lac"_cp437},
    {"resta debout à la porte"_cp437, "restèrent debout à la porte"_cp437},
    {"vendit ses biens et en apporta le prix"_cp437, "vendirent leurs biens et en apportèrent le prix"_cp437},
    {"traversa la Galilée"_cp437, "traversèrent la Galilée"_cp437},
    {"se retira dans un lieu désert"_cp437, "se retirèrent dans un lieu désert"_cp437},
    {"écouta ces choses avec joie"_cp437, "écoutèrent ces choses avec joie"_cp437},
    {"tint conseil pendant la nuit"_cp437, "tinrent conseil pendant la nuit"_cp437},
    {"quitta @ de nuit"_cp437, "quittèrent @ de nuit"_cp437},
    {"se prosterna à ses pieds"_cp437, "se prosternèrent à ses pieds"_cp437},
    {"partagea le pain avec les pauvres"_cp437, "partagèrent le pain avec les pauvres"_cp437},
    {"leva les yeux vers le ciel"_cp437, "levèrent les yeux vers le ciel"_cp437},
    {"chercha un moyen de le faire mourir"_cp437, "cherchèrent un moyen de le faire mourir"_cp437},
};

// Goes with kNewDeeds in the same four genres, each with its own chance: 350 in 1000 for Gospel,
// 400 for Acts, 200 for Letter and 300 for Vision.
constexpr std::string_view kNewCircumstances[] = {
    "le jour du sabbat"_cp437,
    "au bord de la mer"_cp437,
    "dans le temple"_cp437,
    "pendant la nuit"_cp437,
    "le lendemain"_cp437,
    "au lever du soleil"_cp437,
    "sur la place publique"_cp437,
    "au milieu de la foule"_cp437,
    "dans la chambre haute"_cp437,
    "le premier jour de la semaine"_cp437,
    "vers la sixième heure"_cp437,
    "à la fête de Pâque"_cp437,
    "en chemin"_cp437,
    "sur le rivage"_cp437,
};

// Two of the nine entries are "#", so named persons speak somewhat less often than in
// kOldSpeakers. Again all are singular to agree with the verbs below.
constexpr std::string_view kNewSpeakers[] = {
    "#"_cp437, "#"_cp437, "le centenier"_cp437, "un des disciples"_cp437, "la femme"_cp437,
    "le maître de la maison"_cp437, "le gouverneur"_cp437, "un docteur de la loi"_cp437, "l'ange"_cp437,
};

// Some entries name a listener and some do not, but each must lead straight into a colon and the
// words spoken.
constexpr std::string_view kNewSpeaking[] = {
    "dit à #"_cp437, "répondit à #"_cp437, "leur dit"_cp437, "s'écria"_cp437, "demanda à la foule"_cp437,
};

// The last fifth of the Gospel fillers. These clauses are long, so a single one often brings a
// verse up to its target length.
constexpr std::string_view kParables[] = {
    "un homme avait deux fils, et l'un d'eux quitta la maison"_cp437,
    "un marchand partit pour un long voyage et confia ses biens à ses serviteurs"_cp437,
    "un vigneron planta une vigne au flanc de la colline"_cp437,
    "un berger compta ses brebis au soir et il en manquait une"_cp437,
    "le maître revint tard dans la nuit et trouva ses serviteurs endormis"_cp437,
    "une femme pétrit la pâte et attendit qu'elle lève"_cp437,
    "un riche fit de grands greniers pour y serrer sa récolte"_cp437,
    "un voyageur tomba entre les mains des brigands"_cp437,
};

// Unlike kOldShortLines, this table is used for short verses alone; plainClause draws from it for
// no genre. It has to suit letters and the vision as well as the Gospels and Acts.
constexpr std::string_view kNewShortLines[] = {
    "ils se turent"_cp437,
    "la foule s'écoula"_cp437,
    "ils s'en allèrent"_cp437,
    "les disciples se réjouirent"_cp437,
    "il les quitta"_cp437,
    "c'était l'hiver"_cp437,
    "la barque gagna le rivage"_cp437,
    "# vous salue"_cp437,
    "le coq chanta"_cp437,
};

// --- Letters and the vision ------------------------------------------------------

constexpr std::string_view kLetterLines[] = {
    "nous savons que les jours difficiles nous apprennent la patience"_cp437,
    "que chacun examine sa propre conduite avant de juger son frère"_cp437,
    "ne vous laissez pas égarer par des discours habiles"_cp437,
    "restez éveillés et sobres en toutes choses"_cp437,
    "ces choses vous sont écrites afin que vous soyez instruits"_cp437,
    "aidez-vous les uns les autres à porter ce qui est lourd"_cp437,
    "nous ne nous lassons pas de faire le bien"_cp437,
    "réjouissez-vous de ce que vous avez reçu"_cp437,
    "que toute parole amère soit bannie du milieu de vous"_cp437,
    "je vous exhorte à marcher d'une manière digne de votre appel"_cp437,
    "j'ai appris à me contenter de peu"_cp437,
    "saluez de ma part tous les frères qui sont à @"_cp437,
    "celui qui partage son pain ne manquera de rien"_cp437,
    "prenez garde que personne ne vous séduise par de vaines promesses"_cp437,
    "nous étions jadis étrangers à ces choses"_cp437,
    "ne répondez pas à l'offense par l'offense"_cp437,
    "conduisez-vous avec sagesse envers ceux du dehors"_cp437,
    "que vos paroles soient toujours pleines de grâce"_cp437,
    "j'ai envoyé # auprès de vous pour vous fortifier"_cp437,
    "j'espère me rendre bientôt à @"_cp437,
    "souvenez-vous de ceux qui sont en prison"_cp437,
    "tout ce que vous faites, faites-le de bon gré"_cp437,
    "que les anciens soient honorés dans l'assemblée"_cp437,
    "ne négligez pas l'hospitalité envers les voyageurs"_cp437,
    "le temps est court, et les jours passent"_cp437,
    "travaillez de vos mains, afin de ne dépendre de personne"_cp437,
    "je rends grâces en me souvenant de vous"_cp437,
    "# vous salue, ainsi que l'Église qui est dans sa maison"_cp437,
    "quand je serai passé par la Macédoine, j'irai vers vous"_cp437,
};

// Combined freely with kLetterOutcomes: 7 beginnings and 6 endings make 42 sentences. plainClause
// copies both halves as they stand, without expand, so a placeholder put here would appear in the
// verse as a plain "#" or "@".
constexpr std::string_view kLetterDoers[] = {
    "celui qui persévère"_cp437,
    "quiconque garde sa langue"_cp437,
    "celui qui est fidèle dans les petites choses"_cp437,
    "celui qui s'élève lui-même"_cp437,
    "celui qui travaille avec patience"_cp437,
    "quiconque écoute ces paroles"_cp437,
    "celui qui donne en secret"_cp437,
};

// Singular and masculine, to agree with "celui qui" and "quiconque": a beginning in the plural
// would need a second set of endings such as "seront abaissés".
constexpr std::string_view kLetterOutcomes[] = {
    "recevra la couronne"_cp437,
    "sera honoré en son temps"_cp437,
    "ne sera pas confus"_cp437,
    "verra le fruit de sa peine"_cp437,
    "sera abaissé"_cp437,
    "trouvera le repos"_cp437,
};

// Three quarters of the fillers of the last book. The rest come from the deeds of the New
// Testament tables.
constexpr std::string_view kVisionLines[] = {
    "je vis un ange qui descendait d'une nuée"_cp437,
    "une voix retentit comme le bruit des grandes eaux"_cp437,
    "le quatrième sceau fut brisé"_cp437,
    "je vis un trône dressé au milieu d'une mer de verre"_cp437,
    "les anciens se prosternèrent devant le trône"_cp437,
    "une étoile tomba du ciel comme une torche"_cp437,
    "le septième ange sonna de la trompette"_cp437,
    "je vis une ville descendre du ciel, parée comme une épouse"_cp437,
    "ses yeux étaient comme une flamme"_cp437,
    "les nations se rassemblèrent dans la plaine"_cp437,
    "une grande multitude se tenait debout, vêtue de blanc"_cp437,
    "le livre fut ouvert devant tous"_cp437,
    "la mer rendit ceux qu'elle gardait"_cp437,
    "je vis sept chandeliers d'or"_cp437,
};

// --- The common words ------------------------------------------------------------
//
// Each of these clauses holds its own word and none of the other common words,
// and no other table holds any of them, so the share of verses that hold a word
// is the chance of its clause.

enum Word : std::size_t { kAmour, kDieu, kEternel, kJesus, kPaix, kLumiere, kFoi, kCoeur, kWordCount };

// clauses() asks for each word once, so a verse gets at most one entry of this table. With a
// chance of 170 for Story, about 17 verses in 100 of those books hold one; the number of entries
// changes the variety, not the share.
constexpr std::string_view kAmourOld[] = {
    "car son amour demeure d'âge en âge"_cp437,
    "l'amour pardonne bien des offenses"_cp437,
    "je me rappelle l'amour de tes premiers jours"_cp437,
    "il les garda avec un amour fidèle"_cp437,
    "il épargna la ville par amour pour son serviteur #"_cp437,
    "son amour est plus doux que le miel"_cp437,
    "il les conduisit avec patience et avec amour"_cp437,
    "fais-moi grâce selon la largeur de ton amour"_cp437,
    "l'amour tient ferme comme un sceau sur le bras"_cp437,
    "mieux vaut un repas simple servi avec amour"_cp437,
    "un amour sans fin entoure ceux qui le cherchent"_cp437,
    "il agit avec amour envers #"_cp437,
    "les torrents ne sauraient emporter cet amour"_cp437,
    "# montra de l'amour envers son frère"_cp437,
};

// Drawn for the New Testament books, with the highest chance, 270 in 1000, in the letters.
constexpr std::string_view kAmourNew[] = {
    "que votre amour grandisse de jour en jour"_cp437,
    "l'amour attend sans se lasser et ne cherche pas son intérêt"_cp437,
    "restez attachés à mon amour"_cp437,
    "l'amour de beaucoup s'attiédira"_cp437,
    "que votre amour soit sincère"_cp437,
    "avancez dans l'amour, comme des enfants bien-aimés"_cp437,
    "l'amour ne s'éteint pas"_cp437,
    "celui qui demeure dans l'amour ne craint rien"_cp437,
    "nous serons rendus accomplis dans l'amour"_cp437,
    "poursuivez l'amour avant toute chose"_cp437,
    "servez-vous les uns les autres avec amour"_cp437,
    "nous avons appris ce qu'est l'amour"_cp437,
    "que tout se fasse chez vous avec amour"_cp437,
    "il leur montra jusqu'au bout son amour"_cp437,
};

// Names and spoken placeholders work in the word tables as anywhere else, since wordClause expands
// what it draws: "Dieu parla à # dans un songe" gets a person from the Old Testament list.
constexpr std::string_view kDieuOld[] = {
    "Dieu regarda ce qu'il avait fait"_cp437,
    "Dieu n'oublia pas sa promesse"_cp437,
    "la crainte de Dieu ouvre le chemin du savoir"_cp437,
    "c'était un homme de Dieu"_cp437,
    "le Dieu de nos pères a vu notre peine"_cp437,
    "ils montèrent à la maison de Dieu"_cp437,
    "Dieu jugera le droit et le tort"_cp437,
    "ils se tinrent debout devant Dieu"_cp437,
    "Dieu leur accorda du repos tout alentour"_cp437,
    "entends ma prière, ô Dieu"_cp437,
    "mon âme se tourne vers Dieu"_cp437,
    "Dieu est un abri pour celui qui tremble"_cp437,
    "le Dieu de Jacob marche avec nous"_cp437,
    "l'arche de Dieu fut emmenée"_cp437,
    "Dieu parla à # dans un songe"_cp437,
};

// A letter verse holds one of these in 400 cases out of 1000, the highest chance in kWordChances,
// so these entries repeat sooner than others; more of them would give more variety there.
constexpr std::string_view kDieuNew[] = {
    "le règne de Dieu s'est approché"_cp437,
    "remerciez Dieu en toute occasion"_cp437,
    "personne n'a contemplé Dieu"_cp437,
    "car Dieu tient parole"_cp437,
    "la parole de Dieu se répandait de ville en ville"_cp437,
    "ils louaient Dieu à haute voix"_cp437,
    "nous travaillons ensemble avec Dieu"_cp437,
    "Dieu a choisi ce qui est faible"_cp437,
    "approchez-vous de Dieu sans crainte"_cp437,
    "donnez à Dieu ce qui lui revient"_cp437,
    "les dons de Dieu sont sans retour"_cp437,
    "il fut enlevé jusqu'au trône de Dieu"_cp437,
    "l'Évangile de Dieu fut annoncé à @"_cp437,
    "ceux que Dieu appelle seront manifestés"_cp437,
};

// The d- version puts "le Seigneur" for some of these (see rewording below).
constexpr std::string_view kEternelOld[] = {
    "l'Éternel parla à #"_cp437,
    "ainsi parle l'Éternel"_cp437,
    "l'Éternel garde les sentiers de ses serviteurs"_cp437,
    "la parole de l'Éternel fut adressée à #"_cp437,
    "ils firent ce qui déplaît à l'Éternel"_cp437,
    "l'Éternel des armées l'a décidé"_cp437,
    "bénissez l'Éternel, vous qui veillez dans sa maison"_cp437,
    "l'ange de l'Éternel se tint sur le chemin"_cp437,
    "ils présentèrent des offrandes à l'Éternel"_cp437,
    "la gloire de l'Éternel remplit la tente"_cp437,
    "crie vers l'Éternel"_cp437,
    "l'Éternel combattra à votre place"_cp437,
    "je suis l'Éternel, et nul autre"_cp437,
    "tu connais mes pas, Éternel"_cp437,
    "ils appelèrent l'Éternel au secours"_cp437,
    "l'Éternel envoya la pluie sur les champs"_cp437,
    "c'est l'Éternel qui donne l'intelligence"_cp437,
    "ils campèrent selon l'ordre de l'Éternel"_cp437,
    "écoutez ce que déclare l'Éternel"_cp437,
};

// Three entries are enough, because the chance is 10 in 1000 in the Gospels, Acts and letters and
// 20 in the last book.
constexpr std::string_view kEternelNew[] = {
    "selon ce qui est écrit dans la loi de l'Éternel"_cp437,
    "ainsi parle l'Éternel, qui fait ces choses"_cp437,
    "le jour de l'Éternel vient"_cp437,
};

// For Gospel and Acts. Three entries end in "$", so the words spoken come from kNewSayings, and
// such a verse gains a quotation without going through speech().
constexpr std::string_view kJesusStory[] = {
    "Jésus lui répondit: $"_cp437,
    "Jésus leur dit: $"_cp437,
    "Jésus se retira sur la montagne"_cp437,
    "ils amenèrent l'enfant à Jésus"_cp437,
    "Jésus allait de village en village"_cp437,
    "Jésus, voyant la foule, fut ému de compassion"_cp437,
    "Jésus entra dans le temple"_cp437,
    "les disciples vinrent auprès de Jésus"_cp437,
    "Jésus les regarda longuement"_cp437,
    "Jésus prit la parole et dit: $"_cp437,
    "une grande foule suivait Jésus"_cp437,
    "Jésus s'approcha et les toucha"_cp437,
    "ils voulaient voir Jésus"_cp437,
    "Jésus descendit à @"_cp437,
    "Jésus demeura encore deux jours à @"_cp437,
};

// For Letter and Vision, where the name stands in greetings and set phrases and not in a story.
// The hyphen of "Jésus-Christ" matters: the d- version looks for exactly that spelling to write
// "Jésus Christ".
constexpr std::string_view kJesusLetters[] = {
    "la grâce du Seigneur Jésus-Christ soit avec vous tous"_cp437,
    "#, serviteur de Jésus-Christ, aux frères qui sont à @"_cp437,
    "tout cela vous est donné en Jésus-Christ notre Seigneur"_cp437,
    "il achèvera ce qu'il a commencé jusqu'au jour de Jésus-Christ"_cp437,
    "ils gardèrent le témoignage de Jésus"_cp437,
    "nous annonçons le Christ Jésus"_cp437,
    "ils furent fortifiés par la puissance de Jésus-Christ"_cp437,
    "nous prenons part aux souffrances de Jésus-Christ"_cp437,
    "j'écris aux fidèles en Jésus-Christ qui sont à @"_cp437,
    "nous vous le demandons au nom de notre Seigneur Jésus-Christ"_cp437,
};

// The Old Testament half of this word, with chances from 60 to 70 in 1000.
constexpr std::string_view kPaixOld[] = {
    "va en paix"_cp437,
    "il s'en retourna en paix"_cp437,
    "ils firent la paix avec les habitants du pays"_cp437,
    "le pays fut tranquille et en paix"_cp437,
    "ils offrirent des sacrifices de paix"_cp437,
    "cherche la paix et ne la laisse pas s'enfuir"_cp437,
    "il n'y a pas de paix pour celui qui trompe"_cp437,
    "je mettrai la paix dans le pays"_cp437,
    "le juste s'endort en paix"_cp437,
    "il annonça la paix à son peuple"_cp437,
};

// The New Testament half; its chance goes from 30 in 1000 in the last book to 90 in the letters.
constexpr std::string_view kPaixNew[] = {
    "la paix soit sur cette maison"_cp437,
    "grâce et paix vous soient données"_cp437,
    "heureux ceux qui font la paix"_cp437,
    "allez en paix"_cp437,
    "cherchez ce qui mène à la paix"_cp437,
    "gardez le lien de la paix"_cp437,
    "la justice se sème dans la paix"_cp437,
    "il a fait la paix entre les deux"_cp437,
    "vivez en paix avec tous"_cp437,
};

// A clause must not bring in another common word, for instance by pairing this one with "paix":
// that would raise the other word's share above its chance.
constexpr std::string_view kLumiereOld[] = {
    "la lumière descendit sur les collines"_cp437,
    "ta parole éclaire mes pas comme une lumière"_cp437,
    "le peuple assis dans l'ombre vit se lever une lumière"_cp437,
    "il attendit la lumière du matin"_cp437,
    "la lumière revint sur le pays"_cp437,
    "il marchera à la lumière de ta face"_cp437,
    "sa lampe donna de la lumière toute la nuit"_cp437,
    "lève-toi, car ta lumière arrive"_cp437,
};

// The plural would be a different word for a search on whole words, so the entries keep to the
// singular "lumière".
constexpr std::string_view kLumiereNew[] = {
    "vous êtes une lumière pour la ville"_cp437,
    "vivez en enfants de la lumière"_cp437,
    "la lumière brille et l'ombre recule"_cp437,
    "prenons les armes de la lumière"_cp437,
    "une lumière venue du ciel brilla autour de lui"_cp437,
    "celui qui le suit ne marche pas sans lumière"_cp437,
    "la ville n'a besoin d'aucune lampe, car la lumière l'éclaire"_cp437,
};

// Short, because the chance is 10 in 1000 for each of the three Old Testament genres.
constexpr std::string_view kFoiOld[] = {
    "il resta dans la foi de ses pères"_cp437,
    "le juste vivra de sa foi"_cp437,
    "ils agirent de bonne foi"_cp437,
    "il lui donna sa foi devant témoins"_cp437,
};

// Here the chance is much higher, up to 150 in 1000 in the letters, so the table offers more
// choice than the one above.
constexpr std::string_view kFoiNew[] = {
    "ta foi t'a guéri"_cp437,
    "par la foi, ils avancèrent sans voir"_cp437,
    "restez fermes dans la foi"_cp437,
    "homme de petite foi, pourquoi ce doute"_cp437,
    "affermis dans la foi qu'on vous a enseignée"_cp437,
    "une foi qui agit est une foi vivante"_cp437,
    "ils demeuraient dans la foi"_cp437,
    "mène jusqu'au bout le combat de la foi"_cp437,
    "la foi naît de la parole entendue"_cp437,
    "j'ai gardé la foi jusqu'ici"_cp437,
    "nous marchons par la foi"_cp437,
};

// Spelled with "oe" in two letters, as in "oeuvres" further up, because CP437 has no joined "œ". A
// test that searches for the word has to use the same spelling.
constexpr std::string_view kCoeurOld[] = {
    "cherche-le de tout ton coeur et de toute ta force"_cp437,
    "son coeur devint dur"_cp437,
    "mon coeur bondit de joie"_cp437,
    "donne-moi un coeur droit"_cp437,
    "il parla au coeur de la jeune fille"_cp437,
    "les pensées de son coeur étaient tournées vers le mal"_cp437,
    "veille sur ton coeur avant toute chose"_cp437,
    "le roi avait le coeur content"_cp437,
    "leur coeur fut partagé"_cp437,
    "ils le cherchèrent de tout leur coeur"_cp437,
};

// "Marie" and "Lydie" are written out here and do not pass through person(), so a "#" in the next
// clause may draw the same name again.
constexpr std::string_view kCoeurNew[] = {
    "heureux ceux dont le coeur est sans mélange"_cp437,
    "ils eurent le coeur transpercé"_cp437,
    "Marie repassait ces choses dans son coeur"_cp437,
    "que votre coeur reste en repos"_cp437,
    "ils le confessèrent de la bouche et du coeur"_cp437,
    "ils avaient le coeur dur"_cp437,
    "le coeur de ce peuple s'est fermé"_cp437,
    "le coeur de Lydie s'ouvrit"_cp437,
};

// --- Books ---------------------------------------------------------------------

enum class Genre { Story, Poem, Oracle, Gospel, Acts, Letter, Vision };

// The catalogue numbers books from 0, so 0 to 38 are the Old Testament. This one limit decides
// both the genre and which names, towns, sayings and word clauses are drawn.
constexpr std::size_t kFirstNewBook = 39;  // "mt"

// The tests run in rising order and each relies on the ones before it. Book 22 passes the first
// two and becomes an Oracle; book 24 lies among the prophets but is caught first as a Poem. From
// 44 to 64 the result is Letter. There is no upper check: 65 and any larger number give Vision.
Genre genreOf(std::size_t book) {
    if (book <= 16) return Genre::Story;  // "ge" to "est"
    if (book <= 21 || book == 24) return Genre::Poem;  // "job" to "ca", and "la"
    if (book < kFirstNewBook) return Genre::Oracle;
    if (book <= 42) return Genre::Gospel;  // "mt" to "jn"
    if (book == 43) return Genre::Acts;
    if (book < 65) return Genre::Letter;
    return Genre::Vision;
}

// Chance, in thousandths, that a verse holds each common word.
constexpr std::array<std::array<int, kWordCount>, 7> kWordChances = {{
    //  amour Dieu Éternel Jésus paix lumière foi coeur
    {{170, 180, 300, 0, 60, 30, 10, 80}},     // Story
    {{260, 240, 300, 0, 70, 80, 10, 160}},    // Poem
    {{190, 200, 380, 0, 60, 50, 10, 80}},     // Oracle
    {{190, 180, 10, 400, 50, 50, 60, 70}},    // Gospel
    {{170, 260, 10, 220, 40, 40, 70, 50}},    // Acts
    {{270, 400, 10, 280, 90, 50, 150, 80}},   // Letter
    {{180, 300, 20, 60, 30, 70, 20, 30}},     // Vision
}};

// Family lists and head counts gather in a few chapters.
int familyChance(std::size_t book, int chapter) {
    // The cases are catalogue positions, the same numbering as in genreOf, and the results are
    // thousandths: chapter 5 of book 0 gets a family line in 7 verses out of 10, chapter 6 in 2
    // out of 100. With 0 no line is added, though the caller still spends a draw.
    switch (book) {
        case 0: return chapter == 5 || chapter == 10 || chapter == 11 || chapter == 36 ? 700 : 20;  // ge
        case 3: return chapter <= 4 || chapter == 26 ? 600 : 30;                                       // no
        case 12: return chapter <= 9 ? 800 : 60;                                                       // 1ch
        case 14:                                                                                       // esd
        case 15: return 150;                                                                           // ne
        case 39: return chapter == 1 ? 700 : 0;                                                        // mt
        case 41: return chapter == 3 ? 500 : 0;                                                        // lu
        default: return 0;
    }
}

// --- Writing a verse ---------------------------------------------------------------

// "de" before a name that starts with a vowel becomes "d'": "d'Isaac".
void appendName(std::string& out, std::string_view name) {
    // The comparison is made on one byte, which works because CP437 stores "É" as a single byte. H
    // is not in the list, so the result is "de Hérode" but "d'Ésaü". name must not be empty, as
    // its first byte is read.
    constexpr std::string_view kVowels = "AEIOUÉ"_cp437;
    if (out.ends_with(" de ") && kVowels.find(name[0]) != std::string_view::npos) {
        // Removes "e " and leaves the "d": "les fils de " becomes "les fils d", then the
        // apostrophe and the name make "les fils d'Isaac". The test above includes the space
        // before "de", so a word that merely ends in "de" is left alone.
        out.resize(out.size() - 2);
        out += '\'';
    }
    out += name;
}

// Draws the clauses of a single verse. One object is made for each verse and clauses() is called
// on it once; a second call would go on from where the generator stopped and give other clauses.
// The methods share rng_, so the order in which they are called is part of the result.
class VerseWriter {
public:
    // The verse number is not passed, as it is already mixed into the seed. The chapter is kept
    // just to ask familyChance about it.
    VerseWriter(std::uint64_t seed, std::size_t book, int chapter)
        : rng_(seed), book_(book), chapter_(chapter), genre_(genreOf(book)), newTestament_(book >= kFirstNewBook) {}

    // The clauses of the verse, in order, before punctuation.
    std::vector<std::string> clauses();

private:
    // Appends to out instead of returning a string so that appendName can see the text already
    // written, and turn a "de" at its end into "d'".
    void expand(std::string& out, std::string_view pattern);
    // For a clause or the first part of one. It starts from an empty string, so nothing written
    // earlier can affect an elision.
    std::string expanded(std::string_view pattern) {
        std::string out;
        expand(out, pattern);
        return out;
    }
    std::string_view person();
    std::string wordClause(Word word);
    std::string plainClause();
    std::string deed(std::span<const Subject> subjects, std::span<const Predicate> predicates, Words extras,
                     int extraChance);
    std::string speech(Words speakers, Words speaking);

    // Seeded without the version, which is why both versions of a verse tell the same thing.
    Rng rng_;
    std::size_t book_;
    int chapter_;
    Genre genre_;
    // Worked out once from the book number; genre_ alone would not do as simply, since several
    // genres belong to each testament.
    bool newTestament_;
    // Starts empty, which equals no name in the tables. It is kept from clause to clause, so a
    // name that ends one clause is also compared with the first name of the next one drawn. The
    // view points into the constant tables, which outlive the writer.
    std::string_view lastPerson_;
};

// Goes through the pattern byte by byte, which is correct because CP437 has one byte for each
// character and the placeholders are plain ASCII. Placeholders are drawn from left to right, so
// "#, fils de #" makes its draws in reading order. Any other byte is copied; there is no way to
// write one of the six signs as itself.
void VerseWriter::expand(std::string& out, std::string_view pattern) {
    for (const char c : pattern) {
        switch (c) {
            case '#': appendName(out, person()); break;
            // The two tables differ in size, so they have no common array type; Words turns both
            // into spans, and pick can then see the length of the one chosen. The same cast
            // appears wherever a table is picked by testament.
            case '@': appendName(out, rng_.pick(newTestament_ ? Words(kNewTowns) : Words(kOldTowns))); break;
            case '&': out += rng_.pick(Words(kFew)); break;
            case '%': out += rng_.pick(Words(kNumbers)); break;
            case '*': out += rng_.pick(Words(kHeadCounts)); break;
            // The saying is a pattern too, so expand calls itself: "va, compte les hommes de la
            // tribu de #" still gets its name, elided if needed, inside the quotation.
            case '$': expand(out, rng_.pick(newTestament_ ? Words(kNewSayings) : Words(kOldSayings))); break;
            default: out += c;
        }
    }
}

// A name, never the one just used, so "# et #" names two people.
std::string_view VerseWriter::person() {
    const Words names = newTestament_ ? Words(kNewPersons) : Words(kOldPersons);
    std::string_view name = rng_.pick(names);
    if (name == lastPerson_) name = rng_.pick(names);
    // The name returned is the one remembered, including after a second draw, so the next "#" is
    // compared with what the reader actually sees.
    lastPerson_ = name;
    return name;
}

// Picks the table for the word by testament and expands one entry of it. clauses() decides
// beforehand whether the word appears at all, so this adds exactly one clause.
std::string VerseWriter::wordClause(Word word) {
    const bool nt = newTestament_;
    Words choices;
    switch (word) {
        case kAmour: choices = nt ? Words(kAmourNew) : Words(kAmourOld); break;
        case kDieu: choices = nt ? Words(kDieuNew) : Words(kDieuOld); break;
        case kEternel: choices = nt ? Words(kEternelNew) : Words(kEternelOld); break;
        case kJesus:
            // The one word chosen by genre and not by testament, since the story clauses would be
            // out of place in a letter. For the three Old Testament genres the chance is 0, so
            // this case is not reached from there.
            choices = genre_ == Genre::Letter || genre_ == Genre::Vision ? Words(kJesusLetters) : Words(kJesusStory);
            break;
        case kPaix: choices = nt ? Words(kPaixNew) : Words(kPaixOld); break;
        case kLumiere: choices = nt ? Words(kLumiereNew) : Words(kLumiereOld); break;
        case kFoi: choices = nt ? Words(kFoiNew) : Words(kFoiOld); break;
        case kCoeur: choices = nt ? Words(kCoeurNew) : Words(kCoeurOld); break;
        // Not a word but the number of words, listed so that the switch names each enumerator. It
        // leaves choices empty, which pick can't take, so callers must stay below kWordCount, as
        // the loop in clauses() does.
        case kWordCount: break;
    }
    return expanded(rng_.pick(choices));
}

// Builds subject, predicate and sometimes a circumstance. Both entries are drawn before either is
// expanded, so the names come later in the sequence. For example "# et #" is plural and, with
// "montèrent vers @", can give "Caleb et Ruben montèrent vers Hébron", followed by "au retour de
// la guerre" when the extra is drawn.
std::string VerseWriter::deed(std::span<const Subject> subjects, std::span<const Predicate> predicates,
                              Words extras, int extraChance) {
    const Subject& subject = rng_.pick(subjects);
    const Predicate& predicate = rng_.pick(predicates);
    std::string out = expanded(subject.text);
    out += ' ';
    expand(out, subject.plural ? predicate.plural : predicate.singular);
    // The draw is made for each clause, but the entry of extras costs a further draw only when it
    // is used. extraChance is in thousandths, so 350 adds a tail to about one clause in three.
    if (rng_.chance(extraChance)) {
        out += ' ';
        expand(out, rng_.pick(extras));
    }
    return out;
}

// Gives for instance "le roi dit à Joab: pourquoi as-tu agi ainsi envers moi". The quotation has
// no marks around it and starts in lower case, because a capital is set after a full stop and not
// after a colon.
std::string VerseWriter::speech(Words speakers, Words speaking) {
    std::string out = expanded(rng_.pick(speakers));
    out += ' ';
    expand(out, rng_.pick(speaking));
    out += ": ";
    // Passing the placeholder itself leaves the choice between the old and new sayings to expand,
    // in one place.
    expand(out, "$");
    return out;
}

// Makes one filler clause in the manner of the genre. The roll is 0 to 99 and each test takes the
// share above the previous limit, so the limits in a case must rise. The roll is drawn before the
// switch and thus costs the same for all genres.
std::string VerseWriter::plainClause() {
    const std::size_t roll = rng_.below(100);
    switch (genre_) {
        case Genre::Story:
            // 65 in 100 are deeds, the next 25 are speech and the last 10 a short line.
            if (roll < 65) return deed(kOldSubjects, kOldDeeds, kOldCircumstances, 350);
            if (roll < 90) return speech(kOldSpeakers, kOldSpeaking);
            return expanded(rng_.pick(Words(kOldShortLines)));
        case Genre::Poem:
            if (roll < 55) return deed(kPoemSubjects, kPoemStates, kPoemImages, 400);
            return expanded(rng_.pick(Words(kPoemLines)));
        case Genre::Oracle:
            if (roll < 50) return deed(kOracleSubjects, kOracleFutures, kOracleTimes, 300);
            return expanded(rng_.pick(Words(kOracleLines)));
        case Genre::Gospel:
            // Half are deeds, 30 in 100 are speech and 20 in 100 the opening of a parable.
            if (roll < 50) return deed(kNewSubjects, kNewDeeds, kNewCircumstances, 350);
            if (roll < 80) return speech(kNewSpeakers, kNewSpeaking);
            return expanded(rng_.pick(Words(kParables)));
        case Genre::Acts:
            if (roll < 65) return deed(kNewSubjects, kNewDeeds, kNewCircumstances, 400);
            return speech(kNewSpeakers, kNewSpeaking);
        case Genre::Letter:
            // 60 in 100 are ready lines, 25 a doer with an outcome, and the last 15 a deed, which
            // lets names and places into the letters.
            if (roll < 60) return expanded(rng_.pick(Words(kLetterLines)));
            if (roll < 85) {
                std::string out(rng_.pick(Words(kLetterDoers)));
                out += ' ';
                out += rng_.pick(Words(kLetterOutcomes));
                return out;
            }
            return deed(kNewSubjects, kNewDeeds, kNewCircumstances, 200);
        case Genre::Vision:
            if (roll < 75) return expanded(rng_.pick(Words(kVisionLines)));
            return deed(kNewSubjects, kNewDeeds, kNewCircumstances, 300);
    }
    // Each of the seven genres returns above. This answers a value outside the enum with an empty
    // clause and gives the function a result on its last path.
    return {};
}

// Works in four steps: the common words by their chances, a target length and perhaps a family
// line, fillers until the target is reached, then a shuffle. The words come first so that the
// length of the verse can't influence their share; fillers make up only what is missing. The
// result has at least one clause.
std::vector<std::string> VerseWriter::clauses() {
    std::vector<std::string> parts;
    // Each word is tried on its own, so a verse can hold several or none. The Story chances add up
    // to 830 thousandths, or 0.83 such clauses a verse on average; those for Letter add up to
    // 1330.
    for (std::size_t w = 0; w < kWordCount; ++w) {
        // The genre is used as a row number and the word as a column, so the rows of kWordChances
        // must stay in the order of the Genre enum and the columns in that of Word.
        if (rng_.chance(kWordChances[static_cast<std::size_t>(genre_)][w])) {
            parts.push_back(wordClause(static_cast<Word>(w)));
        }
    }

    // Most verses run from 60 to 200 characters, some longer, a few short.
    const std::size_t roll = rng_.below(1000);
    // 50 rolls of 1000, so one verse in twenty is short. It still keeps the common word clauses it
    // has drawn.
    const bool shortVerse = roll < 50;
    // The limits share out the 1000 rolls: 50 short, 670 with a target of 30 to 100, 220 with 100
    // to 160 and 60 with 160 to 240. The target is a minimum, not a limit: the last clause may go
    // well past it. A short verse spends no draw on it, as just the chosen branch is evaluated.
    const std::size_t target = shortVerse   ? 0
                               : roll < 720 ? static_cast<std::size_t>(rng_.between(30, 100))
                               : roll < 940 ? static_cast<std::size_t>(rng_.between(100, 160))
                                            : static_cast<std::size_t>(rng_.between(160, 240));

    // Added before the length is measured, so a family line counts towards the target and takes
    // the place of fillers. It is also possible in a short verse, which then needs no short line.
    if (rng_.chance(familyChance(book_, chapter_))) parts.push_back(expanded(rng_.pick(Words(kFamilyLines))));
    std::size_t length = 0;
    // The 2 stands for the separator, as in ". " or "; ". The longer ones, such as ", puis ", make
    // the finished verse a little longer than this sum, which is close enough for choosing a
    // length. Bytes and characters are the same thing in CP437.
    for (const auto& part : parts) length += part.size() + 2;
    // The empty test gives a short verse its one line when no common word was drawn, since its
    // target of 0 asks for nothing. Otherwise clauses are added until the target is met: with a
    // target of 80 and clauses of 30 and 25, length is 59, and one of 28 brings it to 89 and ends
    // the loop. Each pass adds at least 2, so it does end.
    while (parts.empty() || length < target) {
        std::string clause;
        // Tries up to three times for a clause the verse does not have yet. The third result is
        // kept even if it repeats one, so a small table can't hold the loop up forever.
        for (int attempt = 0; attempt < 3; ++attempt) {
            clause = shortVerse ? expanded(rng_.pick(newTestament_ ? Words(kNewShortLines) : Words(kOldShortLines)))
                                : plainClause();
            // Compared after the placeholders are filled, so the same pattern with another name
            // counts as a different clause.
            if (std::find(parts.begin(), parts.end(), clause) == parts.end()) break;
        }
        length += clause.size() + 2;
        parts.push_back(std::move(clause));
    }
    // A Fisher-Yates shuffle: each place from the last down to the second is exchanged with a
    // place at or before it, so each order is about equally likely. With three clauses, index 2 is
    // swapped with 0, 1 or 2, then index 1 with 0 or 1. Without it the common words would open the
    // verse, in the order of the enum.
    for (std::size_t i = parts.size(); i > 1; --i) std::swap(parts[i - 1], parts[rng_.below(i)]);
    return parts;
}

// Draws what stands between two clauses. The limits add up like those in plainClause: in a letter
// 25 in 100 are ", et ", 20 "; ", 35 ". ", 12 ", car " and 8 ", mais ". Vision shares the default
// with the story genres. joined looks for exactly ". " to set a capital, so a new sentence ending
// has to be spelled that way.
std::string_view separator(Genre genre, Rng& rng) {
    const std::size_t roll = rng.below(100);
    switch (genre) {
        case Genre::Poem: return roll < 30 ? ", et " : roll < 65 ? "; " : roll < 75 ? ": " : ". ";
        case Genre::Oracle: return roll < 30 ? ", et " : roll < 55 ? "; " : roll < 90 ? ". " : ", car ";
        case Genre::Letter:
            return roll < 25 ? ", et " : roll < 45 ? "; " : roll < 80 ? ". " : roll < 92 ? ", car " : ", mais ";
        default: return roll < 35 ? ", et " : roll < 50 ? "; " : roll < 80 ? ". " : roll < 88 ? ", mais " : ", puis ";
    }
}

// Upper-cases the letter at pos; "é" becomes "É", the one accented capital
// that French sentences need here and CP437 has.
void capitalize(std::string& text, std::size_t pos) {
    // An empty clause at the end of the text leaves pos at its size, where there is no letter to
    // change.
    if (pos >= text.size()) return;
    char& c = text[pos];
    // Plain ASCII arithmetic, which does not depend on the locale. A letter that is already a
    // capital, as in "Dieu", falls through both tests unchanged.
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    } else if (c == "é"_cp437[0]) {
        c = "É"_cp437[0];
    }
}

// The clauses made into sentences. Each version draws its own openings and
// punctuation, as two translators would.
std::string joined(const std::vector<std::string>& parts, Genre genre, Rng& rng) {
    std::string text;
    // Covers the genres that tell events, where "Alors" or "Puis" makes sense as a first word.
    // Poem, Oracle and Vision get no opening at all.
    const bool told = genre == Genre::Story || genre == Genre::Gospel || genre == Genre::Acts;
    // The draw is made only for these genres, and the one below only for letters, so the other
    // genres go straight on to their separators. With 300 in 1000 and five openings, each of them
    // starts about 6 verses in 100.
    if (told && rng.chance(300)) {
        constexpr std::string_view kOpenings[] = {"Et "_cp437, "Alors "_cp437, "Or "_cp437, "Puis "_cp437,
                                                  "Après cela, "_cp437};
        text += rng.pick(Words(kOpenings));
    } else if (genre == Genre::Letter && rng.chance(150)) {
        constexpr std::string_view kOpenings[] = {"Frères, "_cp437, "Ainsi, "_cp437, "Mais "_cp437,
                                                  "Bien-aimés, "_cp437};
        // The array lives just inside this block, but the opening is copied into text at once, so
        // no reference to it remains.
        text += rng.pick(Words(kOpenings));
    }
    // An opening brings its own capital and ends in a space, so the first clause then stays in
    // lower case: "Alors le roi". Without one, the clause starts the sentence and is capitalized.
    bool capital = text.empty();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            const std::string_view sep = separator(genre, rng);
            text += sep;
            // Replaced at each separator, so a capital follows a full stop and nothing else, and
            // the effect of the opening ends with the first clause.
            capital = sep == ". ";
        }
        // Noted before the clause is appended, since this is where its first letter will be.
        const std::size_t start = text.size();
        text += parts[i];
        if (capital) capitalize(text, start);
    }
    // The condition covers both tests, so 8 poem verses in 100 end in "!" and the rest, like the
    // other genres, in a full stop. Clauses therefore carry no final punctuation of their own, not
    // even those that are questions.
    text += genre == Genre::Poem && rng.chance(80) ? '!' : '.';
    return text;
}

// --- The second version ------------------------------------------------------------

struct Rewording {
    // Matched exactly, capitals included, so a phrase that can open a sentence needs a second
    // entry, as with "le méchant" and "Le méchant". Plurals need their own entry as well, because
    // "ville" does not match inside "villes".
    std::string_view from;
    std::string_view to;
};

// Word choices of the d- version, applied in this order to whole words.
constexpr Rewording kRewordings[] = {
    {"sacrificateurs"_cp437, "prêtres"_cp437},
    {"sacrificateur"_cp437, "prêtre"_cp437},
    {"fils d'Israël"_cp437, "enfants d'Israël"_cp437},
    {"répondit"_cp437, "répliqua"_cp437},
    {"répondirent"_cp437, "répliquèrent"_cp437},
    {"s'en alla"_cp437, "partit"_cp437},
    {"s'en allèrent"_cp437, "partirent"_cp437},
    {"se leva"_cp437, "se dressa"_cp437},
    {"se levèrent"_cp437, "se dressèrent"_cp437},
    {"point"_cp437, "pas"_cp437},
    {"afin que"_cp437, "pour que"_cp437},
    {"habitants"_cp437, "gens"_cp437},
    {"holocauste"_cp437, "sacrifice"_cp437},
    {"holocaustes"_cp437, "sacrifices"_cp437},
    {"sicles d'argent"_cp437, "pièces d'argent"_cp437},
    {"le méchant"_cp437, "l'impie"_cp437},
    {"Le méchant"_cp437, "L'impie"_cp437},
    {"Très-Haut"_cp437, "Tout-Puissant"_cp437},
    {"les anciens"_cp437, "les vieillards"_cp437},
    {"Les anciens"_cp437, "Les vieillards"_cp437},
    {"des anciens"_cp437, "des vieillards"_cp437},
    {"torrent"_cp437, "ruisseau"_cp437},
    {"enseigner"_cp437, "instruire"_cp437},
    {"la foule"_cp437, "la multitude"_cp437},
    {"Jésus-Christ"_cp437, "Jésus Christ"_cp437},
    {"prit la parole et dit"_cp437, "parla et dit"_cp437},
    {"le pays"_cp437, "la contrée"_cp437},
    {"Le pays"_cp437, "La contrée"_cp437},
    {"du pays"_cp437, "de la contrée"_cp437},
    {"mon fils"_cp437, "mon enfant"_cp437},
    {"Mon fils"_cp437, "Mon enfant"_cp437},
    {"ville"_cp437, "cité"_cp437},
    {"villes"_cp437, "cités"_cp437},
    {"maison"_cp437, "demeure"_cp437},
    {"maisons"_cp437, "demeures"_cp437},
    {"aussitôt"_cp437, "sur-le-champ"_cp437},
    {"frappa"_cp437, "heurta"_cp437},
    {"frappèrent"_cp437, "heurtèrent"_cp437},
    {"pleura"_cp437, "versa des larmes"_cp437},
    {"pleurèrent"_cp437, "versèrent des larmes"_cp437},
    {"vit"_cp437, "aperçut"_cp437},
    {"virent"_cp437, "aperçurent"_cp437},
    {"je vis"_cp437, "je vis encore"_cp437},
    {"demeura"_cp437, "resta"_cp437},
    {"demeurèrent"_cp437, "restèrent"_cp437},
    {"tente d'assignation"_cp437, "tente de la rencontre"_cp437},
    {"dit à"_cp437, "déclara à"_cp437},
    {"leur dit"_cp437, "leur déclara"_cp437},
    {"voici"_cp437, "voyez"_cp437},
    {"ainsi parle"_cp437, "voici ce que dit"_cp437},
    {"Ainsi parle"_cp437, "Voici ce que dit"_cp437},
    {"il arriva"_cp437, "il advint"_cp437},
    {"Frères"_cp437, "Mes frères"_cp437},
    {"aujourd'hui"_cp437, "en ce jour"_cp437},
    {"bergers"_cp437, "pasteurs"_cp437},
    {"berger"_cp437, "pasteur"_cp437},
    {"vêtements"_cp437, "habits"_cp437},
    {"alentour"_cp437, "autour"_cp437},
    {"partage"_cp437, "héritage"_cp437},
    {"contre terre"_cp437, "jusqu'à terre"_cp437},
    {"s'écria"_cp437, "cria"_cp437},
    {"nattes"_cp437, "brancards"_cp437},
};

// The longer forms must come first. An apostrophe does not count as a letter, so the bare
// "Éternel" would also match inside "l'Éternel" and leave "l'Seigneur"; and if "l'Éternel" went
// before "de l'Éternel", the result would be "de le Seigneur". The last entry is for a direct
// address, as in "tu connais mes pas, Éternel".
constexpr Rewording kLordForEternal[] = {
    {"de l'Éternel"_cp437, "du Seigneur"_cp437},
    {"à l'Éternel"_cp437, "au Seigneur"_cp437},
    {"l'Éternel"_cp437, "le Seigneur"_cp437},
    {"L'Éternel"_cp437, "Le Seigneur"_cp437},
    {"Éternel"_cp437, "Seigneur"_cp437},
};

// Bytes from 0x80 up are taken as letters, because that is where CP437 has its accented ones. The
// cast is needed where char is signed: "é" would be negative there and fail the comparison.
// Apostrophes, hyphens, spaces and punctuation all end a word.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// Replaces each whole-word occurrence of r.from in place. The word boundary is checked on the
// outer sides alone, so r.from may itself contain spaces or apostrophes, as "s'en alla" does. The
// start and end of the text count as boundaries.
void replaceWords(std::string& text, const Rewording& r) {
    std::size_t pos = 0;
    while ((pos = text.find(r.from, pos)) != std::string::npos) {
        const std::size_t end = pos + r.from.size();
        const bool whole = (pos == 0 || !isLetter(text[pos - 1])) && (end == text.size() || !isLetter(text[end]));
        if (whole) {
            text.replace(pos, r.from.size(), r.to);
            // Steps over the new text so that it is not searched again. This matters for "je vis",
            // which becomes "je vis encore": searching from the same place would find "je vis"
            // once more and go on adding "encore" without end.
            pos += r.to.size();
        } else {
            // Inside a longer word, so the search goes on from the next byte and can still find a
            // whole word further along.
            ++pos;
        }
    }
}

// Each entry makes a full pass over the verse and sees what the earlier ones wrote, so the order
// of kRewordings counts. "voici" becomes "voyez" before "ainsi parle" becomes "voici ce que dit";
// the other way round, the second result would be turned into "voyez ce que dit".
void reword(std::string& text, Rng& rng) {
    for (const Rewording& r : kRewordings) replaceWords(text, r);
    // One draw for the whole verse, so its mentions are changed together and a verse does not mix
    // both names. In the d- version 450 verses in 1000 get this treatment, whether or not they
    // hold the name.
    if (rng.chance(450)) {
        for (const Rewording& r : kLordForEternal) replaceWords(text, r);
    }
}

// The verse takes the low 20 bits, the chapter the next 20 and the book those above, so no two
// verses share a key while chapter and verse stay below 1048576. Chapter 1, verse 1 of book 0
// gives 1048577. One step of Rng then scatters the keys; it maps different keys to different
// seeds.
std::uint64_t verseSeed(std::size_t book, int chapter, int verse) {
    Rng rng((static_cast<std::uint64_t>(book) << 40) ^ (static_cast<std::uint64_t>(chapter) << 20) ^
            static_cast<std::uint64_t>(verse));
    return rng.next();
}

}  // namespace

std::string verseText(Version version, std::size_t book, int chapter, int verse) {
    // The version plays no part in the seed, so the two versions of a verse hold the same clauses
    // in the same order. Nothing is kept between calls: the result depends on the four arguments
    // alone, and verses can be made in any order.
    const std::uint64_t seed = verseSeed(book, chapter, verse);
    const std::vector<std::string> parts = VerseWriter(seed, book, chapter).clauses();
    // A separate generator, so the punctuation draws do not disturb the clauses. The two constants
    // differ, which gives each version its own sequence, and both keep it apart from the one that
    // starts at seed itself.
    Rng style(seed ^ (version == Version::S ? 0x532D5374796C6573ull : 0x442D5374796C6573ull));
    std::string text = joined(parts, genreOf(book), style);
    // Done on the finished text, after the capitals are set, which is why kRewordings needs
    // entries such as "Le pays". It goes on with the same generator that joined has used.
    if (version == Version::D) reword(text, style);
    return text;
}

}  // namespace lumavers::samples
