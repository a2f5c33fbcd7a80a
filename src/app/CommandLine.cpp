#include "app/CommandLine.h"

namespace lumavers {

namespace {

constexpr std::string_view kUsage =
    "Usage : lumavers [--sans-accents] | --help | --version\n"
    "\n"
    "Recherche dans la Bible, en français, sur un écran texte de 80 colonnes sur\n"
    "25 lignes : par référence (jn 3.16) ou par mot (dans un livre, toute la Bible,\n"
    "l'Ancien ou le Nouveau Testament), avec un cahier de notes, lumavers.txt.\n"
    "\n"
    "Lancez lumavers sans argument, dans un terminal, depuis le dossier des\n"
    "fichiers des livres (s-ge.txt ... d-ap.txt) ; « lumavers-samples DOSSIER »\n"
    "écrit une bibliothèque d'exemple. Dans le programme, la touche a montre l'aide.\n"
    "\n"
    "  --sans-accents  la recherche par mot ne tient compte ni des accents ni des\n"
    "                  majuscules : eternel trouve aussi Éternel, ÉTERNEL, éternel\n"
    "  --help          affiche cette aide\n"
    "  --version       affiche la version\n"
    "\n"
    "Le manuel : man lumavers\n";

constexpr std::string_view kAccentBlind = "--sans-accents";

}  // namespace

std::optional<CommandLineAnswer> commandLineAnswer(const std::vector<std::string_view>& args,
                                                   std::string_view version) {
    for (const std::string_view arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return CommandLineAnswer{std::string(kUsage)};
        if (arg == "--version") return CommandLineAnswer{"lumavers " + std::string(version) + "\n"};
        if (arg == kAccentBlind) continue;
        if (arg.size() > 1 && arg[0] == '-') {
            return CommandLineAnswer{"lumavers : option inconnue « " + std::string(arg) +
                                         " ».\nPour l'aide : lumavers --help\n",
                                     true, 2};
        }
    }
    return std::nullopt;
}

WordMatch wordMatchOf(const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        if (arg == "--") break;
        if (arg == kAccentBlind) return WordMatch::AccentBlind;
    }
    return WordMatch::Default;
}

}  // namespace lumavers
