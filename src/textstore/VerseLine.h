// The verse display line: a verse as the program shows and saves it.
#pragma once

#include <string>
#include <string_view>

namespace lumavers {

// line becomes its verse display line: "-", the book abbreviation in
// capitals, one space, then the line as read from the book file.
void toDisplayLine(std::string& line, std::string_view book);

}  // namespace lumavers
