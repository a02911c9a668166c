#pragma once
// SIGINT, SIGTERM and SIGHUP end a program of ours without leaving half a job behind, and
// always with one line on standard error, "drutil: stopped by SIGTERM…", and the exit by that
// signal that the caller expects of a program it told to stop.
//
// Outside a write, a signal removes the registered temporary files, prints "drutil: stopped by
// SIGTERM" and ends the program at once. While a write runs (a DeferSignals is alive), a signal
// is only noted: the write loop sees it, cancels the drive (burn_drive_cancel), and the owners
// of what was changed undo it as the stack unwinds; the failure line says so and the program
// then ends by the same signal. A second signal ends it at once.
//
// The handlers are ours alone: libburn's signal wrapper (burn_set_signal_handling) is not
// used, since it prints a banner of its own ("UNIX-SIGNAL: SIGTERM errno= 0") before it hands
// a signal on. libburn's threads block the signals, so they reach the program's threads.
// SIGPIPE and SIGXFSZ are ignored by the programs: they only fail the write that met them. A
// fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) removes the registered temporaries too.

#include <filesystem>
#include <string>

namespace tarnovix::platform::interrupt {

// Once per process, before any work; program ("drutil") begins the lines printed on a signal.
void install(const char* program);

// A termination signal arrived while signals were deferred.
bool requested();
int requestedSignal();
// Throws Failure naming the signal when one was requested.
void throwIfRequested();
// "stopped by SIGTERM": how a failure line caused by the requested signal begins.
std::string stoppedBy();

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
    int m_slot = -1;
};

// After the program's command has ended: ends the program by the requested signal, as the
// caller expects of a program that was told to stop. announce: the command did not fail by it
// (the signal came as its work ended), so the line "drutil: stopped by SIGTERM" is printed here.
void endIfRequested(bool announce);

}  // namespace tarnovix::platform::interrupt
