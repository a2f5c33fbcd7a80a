#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "import/SwordImport.h"

int main(int argc, char** argv) {
    // The system's error texts (strerror) inside the French messages, in the
    // user's language. Numbers and the reading of module files stay in the C
    // locale.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lumavers::import::runCommand(args, std::cout, std::cerr);
}
