#pragma once
// The end of the program: at once, saving nothing, since every setting was written through
// when it was stored.

#include <functional>

[[noreturn]] void terminateProgram();
// Tests replace the end of the process (the hook must not return either).
using TerminateHook = std::function<void(int status)>;
void setTerminateHook(TerminateHook hook);
