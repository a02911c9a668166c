#include "gui/controller/Termination.h"

#include "core/settings/Settings.h"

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
    // What was stored in the turn that ends the program has not reached the file yet.
    Settings::flush();
    if (terminateHook())
        terminateHook()(0);
    std::fflush(nullptr);
    ::_exit(0);
}
