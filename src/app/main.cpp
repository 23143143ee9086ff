// The desktop game: command line, then the app's main loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

// Exits with 2 and the usage on stderr for a bad command line, with 0 and the usage on stdout for
// help, and otherwise with what Run returns.
int main(int argc, char** argv) {
    desktop::AppOptions options;
    std::string error;
    if (!desktop::AppOptions::Parse(std::vector<std::string>(argv, argv + argc), options, error)) {
        std::fprintf(stderr, "wordsearch: %s\n%s", error.c_str(),
                     desktop::AppOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    return desktop::App(std::move(options)).Run();
}
