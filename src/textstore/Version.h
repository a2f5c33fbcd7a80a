// The two versions of the program, as the screens, the one-shot mode and the
// notebook use them: which one it is (the first, books "s-", or the second,
// books "d-"; the prefixes are spelt here and nowhere else), its name and the
// folder of its books. A version is found once, chosen once and passed whole.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "files/TextFile.h"
#include "textstore/BookFiles.h"

namespace lumavers {

enum class VersionId { First, Second };

// "s-" for the first version, "d-" for the second: the start of its files' names.
std::string_view versionPrefix(VersionId id);
// The version a letter names: "s" the first, "d" the second (the version
// screen's keys, --bible); nothing for any other text.
std::optional<VersionId> versionOfLetter(std::string_view letter);
// "Quervalin Mirotte" for the first version, "Halverance" for the second:
// the names of a version without a version file.
constexpr std::string_view builtInVersionName(VersionId id) {
    return id == VersionId::First ? "Quervalin Mirotte" : "Halverance";
}
constexpr VersionId otherVersion(VersionId id) { return id == VersionId::First ? VersionId::Second : VersionId::First; }

struct Version {
    VersionId id = VersionId::First;
    std::string name;   // as shown (shownVersionName), its version file's or the built-in one
    BookFolder folder;  // where its books are read

    std::string_view prefix() const { return versionPrefix(id); }
    // The version beside this one: what a comparison of the two shows.
    VersionId other() const { return otherVersion(id); }
};

// The version id: the folder of its books (findBookFolder over search) and
// the name its version file there gives. Never fails.
Version findVersion(VersionId id, const std::vector<std::string>& search);

// Opens the book ("jn") of version on kBookChannel to read. Errors as
// TextFiles::open, with the caller's source line.
void openBook(TextFiles& files, const Version& version, std::string_view book,
              std::source_location where = std::source_location::current());

// Both versions, as found at start-up and whenever the version screen is drawn.
struct VersionPair {
    Version first{VersionId::First, std::string(builtInVersionName(VersionId::First)), {}};
    Version second{VersionId::Second, std::string(builtInVersionName(VersionId::Second)), {}};

    const Version& operator[](VersionId id) const { return id == VersionId::First ? first : second; }
};

}  // namespace lumavers
