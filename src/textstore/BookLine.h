// Book file lines written in UTF-8. Book files are code page 437, but a book
// written or edited in a Linux editor holds UTF-8; such a line is taken as
// UTF-8 and read in its CP437 form, so both kinds of file work.
#pragma once

#include <string>

namespace lumavers {

// A line just read from a book file: when it is valid UTF-8 and holds a
// character beyond ASCII it becomes its CP437 form (characters CP437 lacks
// take their stand-in, see appendCp437, or "?"; a byte-order mark, soft
// hyphens, zero-width characters and direction marks are dropped). Any other line, a CP437 one,
// is left as read. A line without a byte of 0x80 or more costs one look at
// each byte; a CP437 line stops at its first such byte.
void acceptUtf8BookLine(std::string& line);

}  // namespace lumavers
