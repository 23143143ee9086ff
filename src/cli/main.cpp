/*
 * Hands the arguments, minus the program name, to cli::RunCommand, whose result becomes the exit
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cli::RunCommand(args, std::cout, std::cerr);
}
