/*
 * Parses the command line, then reports a mistake with exit code 2, prints help or version with 0,
 * or runs the game and returns its result.
 */
#include <iostream>

#include "game/app/app.h"
#include "game/app/command_line.h"

int main(int argc, char** argv) {
    quabrix::app::CommandLine cl;
    std::string err = quabrix::app::parseCommandLine(argc, argv, cl);
    if (!err.empty()) {
        std::cerr << "quabrix: " << err << "\nTry 'quabrix --help' for the options.\n";
        return 2;
    }
    if (cl.help) {
        std::cout << quabrix::app::usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "quabrix " << QUABRIX_VERSION << '\n';
        return 0;
    }
    return quabrix::app::run(cl);
}
