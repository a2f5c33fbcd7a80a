// The user's settings, kept across runs in $XDG_CONFIG_HOME/lumavers/
// (else ~/.config/lumavers/), in the plain text file lumavers.conf that a
// user may edit:
//
//   # Réglages de Lumavers
//   sans-accents = oui      (la recherche par mot sans tenir compte des accents)
//   couleur = non           (la réponse à la question de la couleur)
//
// Blank lines and lines beginning with # are comments. The accent rule is
// written there when it is switched at the word prompt (the line s); the
// command line's options come before the file for their run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumavers {

class SettingsFile {
public:
    // The file in the user's config folder; none (an empty path) when
    // neither XDG_CONFIG_HOME nor HOME tells where it is.
    SettingsFile();
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    struct Settings {
        std::optional<bool> accentBlind;  // sans-accents
        std::optional<bool> colour;       // couleur
        // The lines it does not understand, as "line 3 : « … »" (UTF-8).
        std::vector<std::string> notUnderstood;
    };
    // What the file says; nothing set when it is missing or cannot be read.
    Settings read() const;
    // Writes the accent rule (the line sans-accents changed or added, the
    // others kept), whole: false when it cannot.
    bool setAccentBlind(bool accentBlind) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace lumavers
