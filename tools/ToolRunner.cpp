#include "tools/ToolRunner.h"

#include "tools/ProgressLines.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <QtDebug>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

QString ToolOutcome::lastLines(int count) const
{
    const QString text = QString::fromUtf8(output);
    QStringList lines = text.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    for (QString& l : lines)
        l = l.trimmed();
    lines.removeAll(QString());
    // The utilities' progress lines say nothing about why a tool failed.
    lines.removeIf([](const QString& l) { return parseProgressLine(l).has_value(); });
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join('\n');
}

QString ToolOutcome::failureSummary() const
{
    if (!started)
        return errorText.isEmpty() ? QStringLiteral("The program could not be started.")
                                   : QStringLiteral("The program could not be started: %1").arg(errorText);
    if (crashed)
        return QStringLiteral("The program was stopped before it finished.");
    if (exitCode != 0)
        return QStringLiteral("The program ended with exit status %1.").arg(exitCode);
    return {};
}

ToolRunner::ToolRunner(QObject* parent) : QObject(parent) {}

ToolRunner::~ToolRunner() { removeAllRegistrations(); }

namespace {

std::atomic<qint64> queryLimitMs{ToolRunner::defaultQueryTimeLimit.count()};

// How long a killed child may take to be gone; one stuck in the kernel takes longer.
constexpr int killedChildGraceMs = 5000;

}  // namespace

void ToolRunner::setQueryTimeLimit(std::chrono::milliseconds limit) { queryLimitMs = limit.count(); }

std::chrono::milliseconds ToolRunner::queryTimeLimit() { return std::chrono::milliseconds(queryLimitMs.load()); }

QString ToolRunner::query(const ToolCommand& command)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    // A process group of its own, so that ending it also ends what it started: a program
    // left behind would hold the pipe open.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(command.program, command.arguments);
    if (!p.waitForStarted(-1))
        return {};
    const qint64 limit = queryLimitMs.load();
    if (!p.waitForFinished(int(std::min<qint64>(limit, std::numeric_limits<int>::max()))) &&
        p.state() != QProcess::NotRunning) {
        qWarning().noquote() << QStringLiteral("%1 %2 did not answer within %3 s; it was ended.")
                                    .arg(command.program, command.arguments.join(' '))
                                    .arg(double(limit) / 1000.0);
        ::kill(-pid_t(p.processId()), SIGKILL);
        p.kill();
        p.waitForFinished(killedChildGraceMs);
        return {};
    }
    return QString::fromUtf8(p.readAll());
}

void ToolRunner::removeAllRegistrations()
{
    for (const Registration& r : std::as_const(m_registrations))
        for (const QMetaObject::Connection& c : r)
            QObject::disconnect(c);
    m_registrations.clear();
}

namespace {

// The child's whole output, read in the background as it arrives.
struct JobState {
    QByteArray output;
    bool ended = false;
};

ToolOutcome outcomeOf(const QProcess* p, int exitCode, QProcess::ExitStatus status, QByteArray output)
{
    ToolOutcome o;
    o.started = true;
    o.crashed = status == QProcess::CrashExit;
    o.exitCode = o.crashed ? -1 : exitCode;
    o.output = std::move(output);
    Q_UNUSED(p);
    return o;
}

ToolOutcome notStarted(const QProcess* p)
{
    ToolOutcome o;
    o.errorText = p->errorString();
    return o;
}

}  // namespace

void ToolRunner::startJob(const ToolCommand& command, JobCallbacks callbacks)
{
    auto* p = new QProcess(this);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    auto state = std::make_shared<JobState>();

    removeAllRegistrations();

    // The background read belongs to the job itself, not to the caller's registrations.
    connect(p, &QProcess::readyRead, p, [p, state] { state->output += p->readAll(); });
    // Each process goes when it has ended, whoever was listening.
    connect(p, &QProcess::finished, p, &QObject::deleteLater, Qt::QueuedConnection);
    connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            p->deleteLater();
    }, Qt::QueuedConnection);

    if (callbacks.dataReady) {
        auto cb = callbacks.dataReady;
        m_registrations.append({connect(p, &QProcess::readChannelFinished, this, [p, state, cb] {
            state->output += p->readAll();
            cb(state->output);
        })});
    }
    if (callbacks.dataAvailable) {
        // No wait for data is armed on a job's output, so nothing ever emits this; the
        // registration is kept so that dropping registrations treats it like the others.
        m_registrations.append({QMetaObject::Connection()});
    }
    if (callbacks.terminated) {
        auto cb = callbacks.terminated;
        // Queued: the caller puts up its busy window before any end is reported.
        Registration r;
        r << connect(p, &QProcess::finished, this, [p, state, cb](int code, QProcess::ExitStatus status) {
            if (state->ended)
                return;
            state->ended = true;
            state->output += p->readAll();
            cb(outcomeOf(p, code, status, state->output));
        }, Qt::QueuedConnection);
        r << connect(p, &QProcess::errorOccurred, this, [p, state, cb](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart || state->ended)
                return;
            state->ended = true;
            cb(notStarted(p));
        }, Qt::QueuedConnection);
        m_registrations.append(r);
    }

    p->start(command.program, command.arguments);
}

ToolOutcome ToolRunner::runTranscoder(const ToolCommand& command, TranscoderCallbacks callbacks)
{
    auto* p = new QProcess(this);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool ended = false;
    ToolOutcome outcome;
    auto finish = [&](ToolOutcome o) {
        if (ended)
            return;
        ended = true;
        outcome = std::move(o);
        removeAllRegistrations();
        if (callbacks.terminated)
            callbacks.terminated(outcome);
        loop.quit();
    };

    // Registered before the launch: a child that ends at once, or cannot be started at all,
    // is still reported.
    Registration ended_;
    ended_ << connect(p, &QProcess::finished, this, [&, p](int code, QProcess::ExitStatus status) {
        finish(outcomeOf(p, code, status, {}));
    });
    ended_ << connect(p, &QProcess::errorOccurred, this, [&, p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finish(notStarted(p));
    });
    m_registrations.append(ended_);
    m_registrations.append({connect(p, &QProcess::readyReadStandardOutput, this, [&, p] {
        const QByteArray bytes = p->readAllStandardOutput();
        if (callbacks.outData)
            callbacks.outData(bytes);
    })});
    m_registrations.append({connect(p, &QProcess::readyReadStandardError, this, [&, p] {
        const QByteArray bytes = p->readAllStandardError();
        if (callbacks.errData)
            callbacks.errData(bytes);
    })});

    p->start(command.program, command.arguments);
    if (!ended)
        loop.exec();
    removeAllRegistrations();
    p->deleteLater();
    return outcome;
}
