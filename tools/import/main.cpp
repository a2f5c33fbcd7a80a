#include <iostream>
#include <string>
#include <vector>

#include "import/SwordImport.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lumavers::import::runCommand(args, std::cout, std::cerr);
}
