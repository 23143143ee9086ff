#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Exit codes of every verb.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the input could not be used or nothing could be made
constexpr int kExitUsage = 2;    // the command line itself is wrong

// Runs the verb named by args[0] with the remaining arguments.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Verbs.
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const char* const kGenerateUsage;
int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const char* const kExportUsage;

}  // namespace cli
