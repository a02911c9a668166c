#pragma once
// SIGINT, SIGTERM and SIGHUP end a program of ours without leaving half a job behind.
//
// Outside a write, a signal removes the registered temporary files and ends the program at
// once. While a write runs (a DeferSignals is alive), a signal is only noted: the write loop
// sees it, cancels the drive, and the owners of what was changed undo it as the stack
// unwinds; the program then ends by the same signal. A second signal ends it at once.

#include <filesystem>

namespace tarnovix::platform::interrupt {

// Once per process, before any work.
void install();

// libburn takes the process's signals once it starts (burn_set_signal_handling) and hands
// each to this, which keeps the rules above: a termination signal during a write is noted for
// the write loop to cancel the drive (burn_drive_cancel), the drive is then released as the
// stack unwinds; SIGPIPE and SIGXFSZ only fail the write that met them.
int onLibburnSignal(void* handle, int signum, int flag);

// A termination signal arrived while signals were deferred.
bool requested();
int requestedSignal();
// Throws Failure naming the signal when one was requested.
void throwIfRequested();

class DeferSignals {
public:
    DeferSignals();
    ~DeferSignals();
    DeferSignals(const DeferSignals&) = delete;
    DeferSignals& operator=(const DeferSignals&) = delete;
};

// A file that is removed when the program is ended by a signal while this object lives.
// The object does not remove the file itself.
class RegisteredTemporary {
public:
    explicit RegisteredTemporary(const std::filesystem::path& path);
    ~RegisteredTemporary();
    RegisteredTemporary(const RegisteredTemporary&) = delete;
    RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;

private:
    int slot_ = -1;
};

// After the program's command has ended (its failure printed): ends the program by the
// requested signal, as the caller expects of a program that was told to stop.
void endIfRequested();

}  // namespace tarnovix::platform::interrupt
