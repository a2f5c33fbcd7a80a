/*
 * Puts the book's tag before a verse in place: "jn" opens four bytes, filled as "-JN ".
 */
#include "textstore/VerseLine.h"

#include "text/CaseRules.h"

namespace lumavers {

void toDisplayLine(std::string& line, std::string_view book) {
    line.insert(0, book.size() + 2, ' ');
    line[0] = '-';
    for (std::size_t i = 0; i < book.size(); ++i) line[i + 1] = toUpperAscii(book[i]);
}

}  // namespace lumavers
