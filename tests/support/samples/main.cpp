/*
 * Hands the arguments after the program's name to runCommand and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "support/samples/SampleLibrary.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lumavers::samples::runCommand(args, std::cout, std::cerr);
}
