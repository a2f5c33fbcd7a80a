/*
 * Reads and rewrites a small text file of "name = value" lines whose values are oui or non. Both
 * directions split a line with the same helpers, so blanks around a name or value and a carriage
 * return at the end make no difference. Reading sorts each line into a known setting or a list of
 * lines not understood; writing copies the file line by line and changes only the accent setting.
 * With an empty path, reading gives no settings and writing returns false.
 */
#include "program/SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/UserFiles.h"

namespace lumavers {

namespace {

std::string configPath() {
    const std::string folder = userFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : folder + "/lumavers.conf";
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // For "  oui\r" the first kept character is at 2 and the last at 4, so 4 - 2 + 1 = 3
    // characters are copied.
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// The name and the value of a line "name = value"; nothing for another line.
std::optional<std::pair<std::string, std::string>> setting(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return std::pair{trimmed(std::string_view(line).substr(0, equals)), trimmed(std::string_view(line).substr(equals + 1))};
}

std::optional<bool> yesNo(const std::string& value) {
    if (value == "oui") return true;
    if (value == "non") return false;
    return std::nullopt;
}

}  // namespace

SettingsFile::SettingsFile() : path_(configPath()) {}

SettingsFile::Settings SettingsFile::read() const {
    Settings settings;
    if (path_.empty()) return settings;
    std::ifstream in(path_);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        const auto pair = setting(text);
        const std::optional<bool> value = pair ? yesNo(pair->second) : std::nullopt;
        // A known name whose value is neither oui nor non fails both tests and is reported like an
        // unknown name. When a setting is repeated, the last valid line wins.
        if (value && pair->first == "sans-accents") {
            settings.accentBlind = value;
        } else if (value && pair->first == "couleur") {
            settings.colour = value;
        } else {
            settings.notUnderstood.push_back("ligne " + std::to_string(number) + " : « " + text + " »");
        }
    }
    return settings;
}

bool SettingsFile::setAccentBlind(bool accentBlind) const {
    if (path_.empty()) return false;
    std::string text;
    bool written = false;
    const std::string wanted = std::string("sans-accents = ") + (accentBlind ? "oui" : "non");
    {
        // The enclosing block closes this stream before writeWhole is given the same path.
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            const auto pair = setting(trimmed(line));
            if (pair && pair->first == "sans-accents" && !trimmed(line).starts_with('#')) {
                if (written) continue;  // one line is enough
                line = wanted;
                written = true;
            }
            text += line + "\n";
        }
    }
    if (text.empty()) text = "# Réglages de Lumavers (man lumavers, FICHIERS)\n";
    if (!written) text += wanted + "\n";
    return writeWhole(path_, text, 0644);
}

}  // namespace lumavers
