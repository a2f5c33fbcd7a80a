// lumavers-import-sword: the SWORD modules of lumavers-import, which runs this
// program for a SOURCE that names no file or folder, and for --list.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "import/SwordImport.h"

int main(int argc, char** argv) {
    // The system's error texts (strerror) inside the French messages, in the
    // user's language. Numbers and the reading of files stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = lumavers::import::runCommand(args, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "lumavers-import : impossible d'écrire sur la sortie standard.\n";
        return 1;
    }
    return code;
}
