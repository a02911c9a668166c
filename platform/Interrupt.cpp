#include "Interrupt.h"

#include "Failure.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace tarnovix::platform::interrupt {

namespace {

// The handler may only use async-signal-safe calls: plain buffers and lock-free atomics.
constexpr int kSlots = 8;
char g_paths[kSlots][PATH_MAX];
std::atomic<bool> g_used[kSlots];
std::atomic<int> g_deferring{0};
volatile sig_atomic_t g_requested = 0;

void removeRegistered()
{
    for (int i = 0; i < kSlots; ++i)
        if (g_used[i].load())
            ::unlink(g_paths[i]);
}

extern "C" void onTerminationSignal(int sig)
{
    if (g_deferring.load() > 0 && g_requested == 0) {
        g_requested = sig;
        return;
    }
    removeRegistered();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

int onLibburnSignal(void*, int sig, int)
{
    switch (sig) {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
        if (g_deferring.load() > 0 && g_requested == 0) {
            g_requested = sig;
            return -2;  // the write loop cancels the drive and the owners undo what they changed
        }
        removeRegistered();
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return 1;
    case SIGXFSZ:
    case SIGPIPE:
        // The write that ran into them fails and says so, as with the signal ignored.
        return -2;
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGUSR1:
    case SIGUSR2:
    case SIGALRM:
    case SIGCHLD:
    case SIGWINCH:
    case SIGURG:
    case SIGCONT:
        return -2;
    default:
        // A fault: nothing of ours is left behind, then libburn ends the program.
        removeRegistered();
        return 1;
    }
}

namespace {

const char* signalName(int sig)
{
    switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    }
    return "a signal";
}

}  // namespace

void install()
{
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;  // the libraries' own reads and writes go on; our loops poll
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

bool requested() { return g_requested != 0; }
int requestedSignal() { return g_requested; }

void throwIfRequested()
{
    if (g_requested)
        throw Failure(std::string("stopped by ") + signalName(g_requested) + ": the write was cancelled");
}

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
                slot_ = i;
                return;
            }
        }
    }
}

RegisteredTemporary::~RegisteredTemporary()
{
    if (slot_ >= 0)
        g_used[slot_].store(false);
}

void endIfRequested()
{
    const int sig = g_requested;
    if (!sig)
        return;
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace tarnovix::platform::interrupt
