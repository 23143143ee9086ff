/*
 * Dispatches a command line to its verb through one table, which also supplies the usage text.
 * Help and version answer on `out` with success; an empty line or unknown verb prints usage to
 * `err` and returns kExitUsage. The verb's own exit code passes through unchanged.
 */
#include "cli/Commands.h"

#include <string_view>

namespace cli {
namespace {

struct Verb {
    std::string_view name;
    int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    // Points at the usage variable, not its text: the address is a constant expression even though
    // the string is defined in another source file.
    const char* const* usage;
};

constexpr Verb kVerbs[] = {
    {"generate", &RunGenerate, &kGenerateUsage},
    {"export", &RunExport, &kExportUsage},
};

void PrintUsage(std::ostream& stream) {
    stream << "usage: wordsearch-cli <command> [options]\n       wordsearch-cli --version\n\n"
           << "commands (each answers --help):\n";
    for (const Verb& verb : kVerbs) stream << *verb.usage;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(out);
        return kExitOk;
    }
    if (args[0] == "--version") {
        out << "wordsearch-cli " << WS_VERSION << "\n";
        return kExitOk;
    }
    for (const Verb& verb : kVerbs) {
        if (args[0] == verb.name) {
            return verb.run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
        }
    }
    err << "wordsearch-cli: unknown command '" << args[0] << "'\n\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace cli
