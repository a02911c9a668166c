#pragma once
// The end of the program: at once, with no saving step but the settings stored in the turn that
// ends it (every earlier one was written when its turn was over).

#include <functional>

[[noreturn]] void terminateProgram();
// Tests replace the end of the process (the hook must not return either).
using TerminateHook = std::function<void(int status)>;
void setTerminateHook(TerminateHook hook);
