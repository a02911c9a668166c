#pragma once
// The three ways the application runs a child process:
//  - a query: run a short program, wait for all of its output (both streams in one text);
//  - a job: start a long program and return at once; callbacks report its output and its end;
//  - a transcoder run: start one child and keep the event loop turning until it has ended,
//    while a callback reads its progress from standard error.
// The runner builds no widget; whoever starts a job shows what the user should see.

#include "tools/ToolCommand.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QProcess>

#include <chrono>
#include <functional>

// How a child ended. Kept for every job and transcoder run, so that a failed tool can be
// reported instead of being taken for success.
struct ToolOutcome {
    bool started = false;  // false: the program could not be started at all
    bool crashed = false;  // killed by a signal
    int exitCode = -1;
    QString errorText;     // why it could not be started
    QByteArray output;     // a job's whole output (both streams)

    bool succeeded() const { return started && !crashed && exitCode == 0; }
    // The last non-empty lines of the output (carriage-return progress lines split too).
    QString lastLines(int count = 6) const;
    // One line for a message box: what went wrong with the tool.
    QString failureSummary() const;
};

class ToolRunner : public QObject {
    Q_OBJECT
public:
    explicit ToolRunner(QObject* parent = nullptr);
    ~ToolRunner() override;

    // Blocks the calling thread (any thread) until the child has ended. A program that cannot
    // be started gives an empty text; output that is not valid UTF-8 is decoded as far as it
    // can be. A child that has not ended within the time limit is killed, with whatever it
    // started, and the query gives an empty text, as if it had said nothing.
    static QString query(const ToolCommand& command);

    // Longer than the drive utility's own wait for a disc that is still spinning up (30 s).
    static constexpr std::chrono::milliseconds defaultQueryTimeLimit{60000};
    static void setQueryTimeLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds queryTimeLimit();

    struct JobCallbacks {
        std::function<void(const QByteArray& output)> dataReady;  // the child closed its output
        std::function<void()> dataAvailable;  // a wait for data is never armed on a job's output
        std::function<void(const ToolOutcome&)> terminated;       // exactly once, from the event loop
    };
    // Drops every earlier registration, registers the callbacks that are set (in the order
    // dataReady, dataAvailable, terminated), launches the child and returns at once. The
    // termination callback always arrives through the event loop, never inside this call, so
    // the caller can put up its busy window first; a program that cannot be started ends the
    // job the same way.
    void startJob(const ToolCommand& command, JobCallbacks callbacks);

    struct TranscoderCallbacks {
        std::function<void(const ToolOutcome&)> terminated;
        std::function<void(const QByteArray&)> outData;
        std::function<void(const QByteArray&)> errData;  // one call per arrival
    };
    // Standard input is closed, so the child never waits on a prompt. Returns when the child
    // has ended (or could not be started); redraws, timers and other events are served
    // meanwhile. Afterwards the runner holds no registration.
    ToolOutcome runTranscoder(const ToolCommand& command, TranscoderCallbacks callbacks);

    // Disconnects every callback the runner holds for its caller.
    void removeAllRegistrations();
    int registrationCount() const { return int(m_registrations.size()); }

private:
    using Registration = QList<QMetaObject::Connection>;
    QList<Registration> m_registrations;
};
