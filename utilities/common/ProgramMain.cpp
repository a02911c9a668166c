#include "common/ProgramMain.h"

#include "common/Failure.h"
#include "common/Interrupt.h"
#include "common/Text.h"

#include <csignal>
#include <cstdio>
#include <exception>

namespace tarnovix::platform {

int runProgram(const char* program, const char* usage, int argc, char** argv, const CommandRunner& run)
{
    // The caller may stop reading our output, and a file size limit may stop a write: either
    // must end in a failure we report and clean up after, not in a killed process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    interrupt::install(program);
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty())
            throw UsageError("no command given");
        // Asked for, the usage is the answer: on standard output, and a success.
        if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
            std::fputs(usage, stdout);
            std::fflush(stdout);
            return 0;
        }
        const std::string command = args.front();
        args.erase(args.begin());
        const int status = run(command, args);
        // Told to stop as the work ended: it is done, and the program ends as the signal says.
        std::fflush(stdout);
        interrupt::endIfRequested(true);
        return status;
    } catch (const UsageError& e) {
        // A failure line quotes what it was given (a file's line, a name): control characters
        // in it are shown as escapes, never sent to the terminal or the message box as they are.
        std::fprintf(stderr, "%s: %s\n%s", program, printable(e.what()).c_str(), usage);
        return 2;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program, printable(e.what()).c_str());
        // Told to stop: what was changed has been undone; end as the signal says.
        interrupt::endIfRequested(false);
        return 1;
    }
}

}  // namespace tarnovix::platform
