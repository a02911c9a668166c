#pragma once
// The shared main of drutil and hdiutil: the first word picks the command, a wrong command
// line prints the usage (exit 2), any other failure prints its one line (exit 1); --help (-h)
// prints the usage on standard output (exit 0).

#include <functional>
#include <string>
#include <vector>

namespace tarnovix::platform {

using CommandRunner = std::function<int(const std::string& command, const std::vector<std::string>& args)>;

int runProgram(const char* program, const char* usage, int argc, char** argv, const CommandRunner& run);

}  // namespace tarnovix::platform
