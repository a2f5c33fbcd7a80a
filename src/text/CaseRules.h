// The case rules of the program: only the ASCII letters A to Z change, so a
// text and its lower-cased copy have the same length, byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace lumavers {

constexpr char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr char toUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
std::string lowerCase(std::string_view text);
// out becomes text lower-cased, reusing out's storage.
void lowerInto(std::string& out, std::string_view text);
std::string upperCase(std::string_view text);

}  // namespace lumavers
