/*
 * Ends the process on a signal, either straight from the handler or later, once the running work
 * has been undone. Normal code and handlers share a fixed table of paths, a depth counter and the
 * noted signal. DeferSignals raises the depth, the first termination signal is then stored for the
 * work to poll, and endIfRequested finally ends the process by it. install has to run first, as it
 * sets the handlers.
 */
#include "common/Interrupt.h"

#include "common/Failure.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace tarnovix::platform::interrupt {

namespace {

// The handlers may only use async-signal-safe calls: plain buffers and lock-free atomics.
constexpr int kSlots = 8;
char slotPaths[kSlots][PATH_MAX];
std::atomic<bool> slotUsed[kSlots];
std::atomic<int> deferDepth{0};
volatile sig_atomic_t pendingSignal = 0;
char programName[64] = "drutil";

void removeRegistered()
{
    for (int i = 0; i < kSlots; ++i)
        if (slotUsed[i].load())
            ::unlink(slotPaths[i]);
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    }
    return "a signal";
}

// "drutil: stopped by SIGTERM" and what follows, as one write: a line of its own between the
// others, which are written whole too.
void printLine(int sig, const char* before, const char* after)
{
    char line[256];
    std::size_t n = 0;
    for (const char* piece : {static_cast<const char*>(programName), ": ", before, signalName(sig), after, "\n"})
        for (; *piece && n < sizeof line; ++piece)
            line[n++] = *piece;
    const ssize_t ignored = ::write(STDERR_FILENO, line, n);
    (void)ignored;
}

extern "C" void onTerminationSignal(int sig)
{
    // Only the first signal under deferral is kept. A second one finds pendingSignal set, falls
    // through and ends the process now.
    if (deferDepth.load() > 0 && pendingSignal == 0) {
        pendingSignal = sig;
        return;
    }
    // The signal raised below stays blocked while its own handler runs, so its default action
    // comes when the handler returns.
    removeRegistered();
    printLine(sig, "stopped by ", "");
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

extern "C" void onFault(int sig)
{
    removeRegistered();
    printLine(sig, "ended by ", ", a fault in the program");
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void install(const char* program)
{
    std::size_t n = 0;
    // The bound leaves a byte for the terminator: at most 63 characters of the name are kept.
    for (; program[n] && n + 1 < sizeof programName; ++n)
        programName[n] = program[n];
    programName[n] = 0;
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;  // the libraries' own reads and writes go on; our loops poll
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
    struct sigaction fault {};
    fault.sa_handler = onFault;
    sigemptyset(&fault.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        ::sigaction(sig, &fault, nullptr);
}

bool requested() { return pendingSignal != 0; }
int requestedSignal() { return pendingSignal; }

void throwIfRequested()
{
    if (pendingSignal)
        throw Failure(stoppedBy() + ": the write was cancelled");
}

std::string stoppedBy() { return std::string("stopped by ") + signalName(pendingSignal); }

// A counter, so scopes may nest. Leaving the last one does not act on a noted signal; that waits
// for endIfRequested.
DeferSignals::DeferSignals() { deferDepth.fetch_add(1); }
DeferSignals::~DeferSignals() { deferDepth.fetch_sub(1); }

RegisteredTemporary::RegisteredTemporary(const std::filesystem::path& path)
{
    const std::string p = path.string();
    // Such a path stays unregistered without an error, as does one that finds all eight slots
    // taken. m_slot is then -1 and the destructor frees nothing.
    if (p.size() >= PATH_MAX)
        return;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!slotUsed[i].load()) {
            // The path goes in before the flag is set, so a signal landing in between finds the
            // slot unused, not a half-copied name.
            std::memcpy(slotPaths[i], p.c_str(), p.size() + 1);
            if (slotUsed[i].compare_exchange_strong(expected, true)) {
                m_slot = i;
                return;
            }
        }
    }
}

RegisteredTemporary::~RegisteredTemporary()
{
    if (m_slot >= 0)
        slotUsed[m_slot].store(false);
}

void endIfRequested(bool announce)
{
    const int sig = pendingSignal;
    if (!sig)
        return;
    if (announce)
        printLine(sig, "stopped by ", "");
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace tarnovix::platform::interrupt
