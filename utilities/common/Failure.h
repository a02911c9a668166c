#pragma once
// Every failure of a command ends as one line on standard error and a non-zero exit.
// Code deep down throws Failure with that line; the programs' main functions print it.

#include <stdexcept>
#include <string>

namespace tarnovix::platform {

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& why) : std::runtime_error(why) {}
};

// Wrong command line: printed with the usage text, exit status 2.
class UsageError : public Failure {
public:
    using Failure::Failure;
};

}  // namespace tarnovix::platform
