/*
 * Turns the program's arguments into a CommandLine holding either an answer to print or a request
 * to run. One pass over the arguments fills the request, sets aside the operands and notes which
 * options were typed; help, version and an unknown option return from inside that pass. The checks
 * after it need the whole line: a pending usage error comes first, then the combinations of
 * options. Only a request that passes them has its version letters put in lower case and its
 * operands joined into a reference, so the request is meant to be used only when answer is empty.
 */
#include "app/CommandLine.h"

#include <array>

namespace lumavers {

namespace {

constexpr std::string_view kUsage =
    "Usage : lumavers [--sans-accents] [--couleur oui|non]\n"
    "        lumavers RÉFÉRENCE [--bible s|d] [--sans-accents] [--couleur oui|non]\n"
    "        lumavers --verset RÉFÉRENCE [--bible s|d|s,d|d,s]\n"
    "        lumavers --cherche MOTS [--dans PORTÉE] [--bible s|d] [--sans-accents]\n"
    "                 [--compte | --references]\n"
    "        lumavers --help | --version\n"
    "\n"
    "Recherche dans la Bible, en français, sur un écran texte de 80 colonnes sur\n"
    "25 lignes : par référence (jn 3.16) ou par mot (dans un livre, toute la Bible,\n"
    "l'Ancien ou le Nouveau Testament), avec un cahier de notes, lumavers.txt.\n"
    "\n"
    "Lancez lumavers sans argument, dans un terminal : il lit la Louis Segond 1910\n"
    "(s-) et la Bible J.N. Darby (d-) livrées avec lui, ou les livres (s-ge.txt ...\n"
    "d-ap.txt) du dossier courant ou des dossiers de LUMAVERS_BIBLE, qu'écrit\n"
    "lumavers-import. Dans le programme, la touche a montre l'aide.\n"
    "\n"
    "  RÉFÉRENCE       ouvre l'écran sur la référence (lumavers jean 3.16, rm 8)\n"
    "  --couleur oui|non\n"
    "                  répond d'avance à la question de la couleur\n"
    "  --sans-accents  la recherche par mot ne tient compte ni des accents ni des\n"
    "                  majuscules : eternel trouve aussi Éternel, ÉTERNEL, éternel\n"
    "  --avec-accents  la recherche par mot tient compte des accents, quel que soit\n"
    "                  le réglage gardé (la ligne s de la question des mots)\n"
    "  --verset RÉF    écrit le verset (jn 3.16), la suite (jn 3.16-18) ou le\n"
    "                  chapitre (jn 3) sur la sortie standard, sans ouvrir l'écran ;\n"
    "                  plusieurs références séparées par ; (jn 3.16; Rm 8.28; 4.2),\n"
    "                  une liste de versets (jn 3.16,18), deux chapitres (jn 3-4)\n"
    "  --cherche MOTS  écrit chaque verset qui a le mot, ou les deux mots séparés\n"
    "                  par une virgule (amour,paix), un par ligne ; avec des signes,\n"
    "                  autant de termes qu'on veut : \"foi\" (le mot entier),\n"
    "                  \"fils de l'homme\" (ces mots à la suite), aim* (un mot qui\n"
    "                  commence ainsi), ~aimer (toutes les formes du mot)\n"
    "  --dans PORTÉE   avec --cherche : un livre (jn), bi (toute la Bible, par\n"
    "                  défaut), at (Ancien Testament) ou nt (Nouveau Testament)\n"
    "  --bible s|d     la version : s (par défaut) ou d\n"
    "  --bible s,d|d,s avec --verset : chaque verset dans les deux versions, la\n"
    "                  première puis l'autre, la ligne ouverte par sa lettre\n"
    "                  (s-JN 3.16 ..., puis d-JN 3.16 ...) ; un verset qu'une\n"
    "                  version n'a pas, par sa référence et un tiret (d-JN 3.16 -)\n"
    "  --compte        avec --cherche : écrit seulement le nombre de versets\n"
    "  --references    avec --cherche : écrit seulement la référence de chaque\n"
    "                  verset trouvé, une par ligne (RO 1.17)\n"
    "  --help          affiche cette aide\n"
    "  --version       affiche la version\n"
    "\n"
    "Codes de retour de --verset et --cherche : 0 un verset écrit, 1 rien de\n"
    "trouvé, 2 une erreur dans la commande, 3 une erreur de fichier.\n"
    "\n"
    "Le manuel : man lumavers\n";

constexpr std::string_view kHelpHint = "Pour l'aide : lumavers --help\n";

// The message is one or more whole sentences with their final punctuation, as only the newline and
// the help hint are added. Status 2 is the one the usage text gives for an error in the command.
CommandLineAnswer usageError(const std::string& message) {
    return CommandLineAnswer{"lumavers : " + message + "\n" + std::string(kHelpHint), true, 2};
}

std::string quoted(std::string_view text) { return "« " + std::string(text) + " »"; }

// The options that take a value, and where the value goes.
struct ValueOption {
    std::string_view name;
    // Member of the request that receives the value as typed; null for an option whose value the
    // parsing loop converts itself.
    std::string CommandLineRequest::*value;
};

// A row here is enough for both spellings, "--dans nt" and "--dans=nt". The checks that an option
// goes with the others are written apart, in readCommandLine, and need their own flag there.
constexpr std::array<ValueOption, 5> kValueOptions = {{
    {"--verset", &CommandLineRequest::reference},
    {"--cherche", &CommandLineRequest::words},
    {"--dans", &CommandLineRequest::scope},
    {"--bible", &CommandLineRequest::version},
    {"--couleur", nullptr},
}};

}  // namespace

CommandLine readCommandLine(const std::vector<std::string_view>& args, std::string_view version) {
    CommandLine line;
    CommandLineRequest& request = line.request;
    bool verse = false, search = false, scope = false, bible = false;
    std::vector<std::string_view> operands;
    std::optional<CommandLineAnswer> refusal;  // a usage error that a later --help or --version would not change
    const auto refuse = [&](const std::string& message) {
        // The first usage error is the one reported. Parsing goes on after it, so "--couleur=bleu
        // --help" still prints the help with status 0.
        if (!refusal) refusal = usageError(message);
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The empty test must stand before arg[0], which may not be read on an empty view. An
        // empty argument is thus an operand.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            operands.push_back(arg);
            continue;
        }
        // Only the first "--" is dropped: after it the test above takes everything, a second "--"
        // included, as an operand.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.answer = CommandLineAnswer{std::string(kUsage)};
            return line;
        }
        if (arg == "--version") {
            line.answer = CommandLineAnswer{"lumavers " + std::string(version) + "\n"};
            return line;
        }
        if (arg == "--sans-accents" || arg == "--avec-accents") {
            request.match = arg == "--sans-accents" ? WordMatch::AccentBlind : WordMatch::Default;
            // Tells --avec-accents, which sets Default, from no option at all, where match is
            // Default too. When both are typed the last one wins.
            request.matchGiven = true;
            continue;
        }
        if (arg == "--compte") {
            request.countOnly = true;
            continue;
        }
        if (arg == "--references") {
            request.referencesOnly = true;
            continue;
        }
        const ValueOption* option = nullptr;
        // Unset means no "=" was typed. "--dans=" sets it to an empty value, so the next argument
        // is not consumed.
        std::optional<std::string_view> value;
        for (const ValueOption& candidate : kValueOptions) {
            if (arg == candidate.name) option = &candidate;
            // The size test guards the index, and the "=" test keeps a longer name from matching
            // its beginning. For "--dans=nt" the name has 6 characters, arg[6] is "=" and the
            // value starts at 7.
            if (arg.starts_with(candidate.name) && arg.size() > candidate.name.size() &&
                arg[candidate.name.size()] == '=') {
                option = &candidate;
                value = arg.substr(candidate.name.size() + 1);
            }
        }
        // A switch without a value lands here when written with "=", as in "--compte=1".
        if (option == nullptr) {
            line.answer = CommandLineAnswer{"lumavers : option inconnue " + quoted(arg) + ".\n" + std::string(kHelpHint),
                                            true, 2};
            return line;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                refuse("l'option " + quoted(option->name) + " demande une valeur.");
                continue;
            }
            // The next argument is taken whatever it looks like, and the loop skips it: in
            // "--verset --help" the second word is the reference, not a call for help.
            value = args[++i];
        }
        if (option->value == nullptr) {  // --couleur
            if (*value == "oui" || *value == "o") {
                request.colour = true;
            } else if (*value == "non" || *value == "n") {
                request.colour = false;
            } else {
                refuse("--couleur attend oui ou non, pas " + quoted(*value) + ".");
            }
            continue;
        }
        // The null member was dealt with just above, so the pointer can be followed. An option
        // typed twice keeps its last value.
        request.*(option->value) = std::string(*value);
        // Flags are needed because scope and version have defaults: "bi" or "s" in the request
        // does not show whether the option was typed.
        verse = verse || option->name == "--verset";
        search = search || option->name == "--cherche";
        scope = scope || option->name == "--dans";
        bible = bible || option->name == "--bible";
    }
    if (refusal) {
        line.answer = refusal;
        return line;
    }
    // --bible s,d: two versions, the first letter the first version.
    const auto isLetter = [](char c) { return c == 's' || c == 'd' || c == 'S' || c == 'D'; };
    // A reference, not a copy: it follows request.version when that is shortened below.
    const std::string& typedBible = request.version;
    const bool pair =
        typedBible.size() == 3 && isLetter(typedBible[0]) && typedBible[1] == ',' && isLetter(typedBible[2]);
    // The first test that holds gives the message, so the order matters. The later tests rely on
    // it: once past the second one, --compte or --references implies --cherche.
    if (verse && search) {
        line.answer = usageError("--verset et --cherche ne vont pas ensemble.");
    } else if ((scope || request.countOnly || request.referencesOnly) && !search) {
        line.answer = usageError(std::string(scope ? "--dans" : request.countOnly ? "--compte" : "--references") +
                                 " ne sert qu'avec --cherche.");
    } else if (request.referencesOnly && request.countOnly) {
        line.answer = usageError("--references et --compte ne vont pas ensemble.");
    } else if (bible && !pair && !verse && !search && operands.empty()) {
        line.answer = usageError("--bible ne sert qu'avec --verset, --cherche ou une référence.");
    } else if (request.colour && (verse || search)) {
        // The test is on whether a colour was given, not on its value, so "--couleur non" is
        // refused here as well.
        line.answer = usageError("--couleur ne sert qu'avec les écrans, sans --verset ni --cherche.");
    } else if (bible && !pair && request.version != "s" && request.version != "d" && request.version != "S" &&
               request.version != "D") {
        line.answer = usageError("--bible attend s ou d, pas " + quoted(request.version) + ".");
    } else if (pair && (typedBible[0] | 32) == (typedBible[2] | 32)) {
        // Setting bit 32 puts an ASCII letter in lower case (S, 83, becomes s, 115), so "S,s"
        // counts as the same version twice.
        line.answer = usageError("--bible " + typedBible + " : deux versions différentes, s,d ou d,s.");
    } else if (pair && !verse) {
        line.answer = usageError("--bible " + typedBible + " ne sert qu'avec --verset.");
    } else if (search && !operands.empty()) {
        // "--cherche amour paix" takes only "amour" as its value; "paix" is left as an operand and
        // is named here.
        line.answer = usageError("argument en trop : " + quoted(operands.front()) +
                                 ". Les mots de --cherche vont ensemble, entre guillemets s'il le faut "
                                 "(--cherche \"amour,paix\").");
    }
    if (line.answer) return line;
    if (pair) {
        // The second letter must be read before resize cuts it off. "S,D" gives "d" here, then
        // "S", which the next step makes "s".
        request.besideVersion = std::string(1, static_cast<char>(typedBible[2] | 32));
        request.version.resize(1);
    }
    if (request.version == "S" || request.version == "D") request.version[0] = static_cast<char>(request.version[0] + 32);
    if (verse) {
        request.mode = CommandLineRequest::Mode::Verse;
        for (const std::string_view operand : operands) request.reference += " " + std::string(operand);
    } else if (search) {
        request.mode = CommandLineRequest::Mode::Search;
    } else {
        // The screens, opened on this reference.
        for (const std::string_view operand : operands) {
            // The space goes only between operands, so without any the reference stays empty,
            // which means none to open on.
            if (!request.startReference.empty()) request.startReference += ' ';
            request.startReference += operand;
        }
    }
    return line;
}

}  // namespace lumavers
