/*
 * Changes case in place on a copy, byte by byte, so CP437's accented letters keep their case;
 * lowerCase wraps lowerInto.
 */
#include "text/CaseRules.h"

namespace lumavers {

std::string lowerCase(std::string_view text) {
    std::string out;
    lowerInto(out, text);
    return out;
}

void lowerInto(std::string& out, std::string_view text) {
    out.assign(text);
    for (char& c : out) c = toLowerAscii(c);
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = toUpperAscii(c);
    return out;
}

}  // namespace lumavers
