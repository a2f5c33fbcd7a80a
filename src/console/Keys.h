// The program's key strings. A key is one CP437 character ("é" is "\x82"), or
// NUL followed by the PC scan code of an extended key ("\0H" is Up).
#pragma once

#include <string_view>

namespace lumavers {

inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kEsc = "\x1b";
inline constexpr std::string_view kBackspace = "\b";

// The control keys the line prompts and the screens know.
inline constexpr char kCtrlA = 1, kCtrlE = 5, kCtrlK = 11, kCtrlL = 12, kCtrlU = 21, kCtrlW = 23;

// The first byte of an extended key, and the PC scan codes that follow it.
inline constexpr char kExtended = '\0';
inline constexpr char kScanShiftTab = 15;
inline constexpr char kScanF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr char kScanHome = 71, kScanUp = 72, kScanPageUp = 73, kScanLeft = 75, kScanRight = 77;
inline constexpr char kScanEnd = 79, kScanDown = 80, kScanPageDown = 81, kScanInsert = 82, kScanDelete = 83;
inline constexpr char kScanF11 = static_cast<char>(133), kScanF12 = static_cast<char>(134);

// Extended keys with no PC scan code of their own: a key the terminal sends as
// an escape sequence the program does not know (F13, keypad 5, Ctrl+arrow, a
// mouse report...), and the two marks around a bracketed paste.
inline constexpr std::string_view kUnknownKey{"\0\xFF", 2};
inline constexpr std::string_view kPasteStart{"\0\xF0", 2};
inline constexpr std::string_view kPasteEnd{"\0\xF1", 2};
// The window changed size while a page was shown (Terminal::showPage): the
// page must be laid out again for it.
inline constexpr std::string_view kWindowResized{"\0\xF2", 2};

}  // namespace lumavers
