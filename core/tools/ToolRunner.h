#pragma once
// How a child process ended, and the short queries the application makes of its programs
// (run, wait for all of the output, both streams in one text). Long operations are jobs.

#include "core/tools/ToolCommand.h"

#include <QByteArray>
#include <QString>

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class QProcess;

// How a child ended. Kept for every step of a job, so that a failed tool can be
// reported instead of being taken for success.
struct ToolOutcome {
    bool started = false;  // false: the program could not be started at all
    bool crashed = false;  // killed by a signal
    int exitCode = -1;
    QString errorText;  // why it could not be started
    QByteArray output;  // what the child printed, when the caller keeps it

    bool succeeded() const { return started && !crashed && exitCode == 0; }
    // The last non-empty lines of the output (carriage-return progress lines split too).
    QString lastLines(int count = 6) const;
    // One line for a message box: what went wrong with the tool.
    QString failureSummary() const;
};

// What a short query came to: the text, and whether the program answered at all.
struct QueryAnswer {
    QString text;
    bool started = false;   // false: the program could not be started
    bool timedOut = false;  // ended after the time limit without having answered
    int exitCode = -1;
    QString errorText;  // why it could not be started
    bool answered() const { return started && !timedOut && exitCode == 0; }
};

// Short queries of the outside programs; every long operation runs as a job (workflows/).
class ToolRunner {
public:
    // The query below, with how it ended. A watcher, when given, is handed all of the output
    // so far each time more has come, on the calling thread, while the child runs.
    using OutputWatcher = std::function<void(const QByteArray& soFar)>;
    static QueryAnswer ask(const ToolCommand& command, const OutputWatcher& watcher = {});

    // Blocks the calling thread (any thread) until the child has ended. A program that cannot
    // be started gives an empty text; output that is not valid UTF-8 is decoded as far as it
    // can be. A child that has not ended within the time limit is killed, with whatever it
    // started, and the query gives an empty text, as if it had said nothing.
    static QString query(const ToolCommand& command);

    // Longer than the drive utility's own wait for a disc that is still spinning up (30 s).
    static constexpr std::chrono::milliseconds defaultQueryTimeLimit{60000};
    static void setQueryTimeLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds queryTimeLimit();
};

// A query started before its answer is wanted, so that the program answers meanwhile (at
// start-up, while the window is being built). take() gives what ToolRunner::ask() would:
// the answer of the run started ahead when the command and the environment are still the
// same, else that of a run of its own; the run started ahead answers at most once. Of the
// thread that made it.
class QueryAhead {
public:
    explicit QueryAhead(const ToolCommand& command);
    ~QueryAhead();
    QueryAhead(const QueryAhead&) = delete;
    QueryAhead& operator=(const QueryAhead&) = delete;

    QueryAnswer take(const ToolCommand& command);

private:
    ToolCommand m_command;
    QStringList m_environment;
    std::unique_ptr<QProcess> m_process;
};
