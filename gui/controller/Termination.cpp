#include "gui/controller/Termination.h"

#include <cstdio>
#include <unistd.h>

namespace {
TerminateHook& terminateHook()
{
    static TerminateHook hook;
    return hook;
}
}  // namespace

void setTerminateHook(TerminateHook hook) { terminateHook() = std::move(hook); }

void terminateProgram()
{
    if (terminateHook())
        terminateHook()(0);
    std::fflush(nullptr);
    ::_exit(0);
}
