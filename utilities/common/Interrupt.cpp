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
char g_paths[kSlots][PATH_MAX];
std::atomic<bool> g_used[kSlots];
std::atomic<int> g_deferring{0};
volatile sig_atomic_t g_requested = 0;
char g_program[64] = "drutil";

void removeRegistered()
{
    for (int i = 0; i < kSlots; ++i)
        if (g_used[i].load())
            ::unlink(g_paths[i]);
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
    for (const char* piece : {static_cast<const char*>(g_program), ": ", before, signalName(sig), after, "\n"})
        for (; *piece && n < sizeof line; ++piece)
            line[n++] = *piece;
    const ssize_t ignored = ::write(STDERR_FILENO, line, n);
    (void)ignored;
}

extern "C" void onTerminationSignal(int sig)
{
    if (g_deferring.load() > 0 && g_requested == 0) {
        g_requested = sig;
        return;
    }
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
    for (; program[n] && n + 1 < sizeof g_program; ++n)
        g_program[n] = program[n];
    g_program[n] = 0;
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

bool requested() { return g_requested != 0; }
int requestedSignal() { return g_requested; }

void throwIfRequested()
{
    if (g_requested)
        throw Failure(stoppedBy() + ": the write was cancelled");
}

std::string stoppedBy() { return std::string("stopped by ") + signalName(g_requested); }

DeferSignals::DeferSignals() { g_deferring.fetch_add(1); }
DeferSignals::~DeferSignals() { g_deferring.fetch_sub(1); }

RegisteredTemporary::RegisteredTemporary(const std::filesystem::path& path)
{
    const std::string p = path.string();
    if (p.size() >= PATH_MAX)
        return;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!g_used[i].load()) {
            std::memcpy(g_paths[i], p.c_str(), p.size() + 1);
            if (g_used[i].compare_exchange_strong(expected, true)) {
                m_slot = i;
                return;
            }
        }
    }
}

RegisteredTemporary::~RegisteredTemporary()
{
    if (m_slot >= 0)
        g_used[m_slot].store(false);
}

void endIfRequested(bool announce)
{
    const int sig = g_requested;
    if (!sig)
        return;
    if (announce)
        printLine(sig, "stopped by ", "");
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace tarnovix::platform::interrupt
