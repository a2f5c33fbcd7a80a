// The made-up French verses of the sample library.
//
// Every verse is drawn from its own seed (book, chapter, verse), so a verse
// reads the same whatever was generated before it. The "s-" text is written
// first; the "d-" text is the same verse reworded, as a second translation
// would put it.
#pragma once

#include <cstddef>
#include <string>

namespace lumavers::samples {

enum class Version { S, D };

// The CP437 text of one verse, without its "chapter.verse" and spaces. book is
// the position of the book in the catalogue (0 is "ge").
std::string verseText(Version version, std::size_t book, int chapter, int verse);

}  // namespace lumavers::samples
