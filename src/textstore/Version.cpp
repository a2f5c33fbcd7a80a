/*
 * Turns a version's identity into the prefix, folder and name its files are found by. Opening a
 * book reuses the folder found earlier and never searches again.
 */
#include "textstore/Version.h"

#include "textstore/VersionNames.h"

namespace lumavers {

std::string_view versionPrefix(VersionId id) { return id == VersionId::First ? "s-" : "d-"; }

std::optional<VersionId> versionOfLetter(std::string_view letter) {
    if (letter == "s") return VersionId::First;
    if (letter == "d") return VersionId::Second;
    return std::nullopt;
}

Version findVersion(VersionId id, const std::vector<std::string>& search) {
    Version version{id, {}, findBookFolder(versionPrefix(id), search)};
    // The folder has to be found first: the version file is read there, under that folder's guard.
    version.name = readVersionName(id, version.folder);
    return version;
}

void openBook(TextFiles& files, const Version& version, std::string_view book, std::source_location where) {
    openBook(files, version.folder, version.prefix(), book, where);
}

}  // namespace lumavers
