// How the controller runs the outside programs, and the operation windows around a job.

#include "app/AppDelegate.h"

#include "tools/TranscoderParsing.h"
#include "ui/Alert.h"

#include <QtDebug>

#include <algorithm>

// Runs outside programs in three ways: a query that returns text, a job that reports through
// callbacks, and a transcoder run that returns its outcome. startJob raises m_jobRunning, keeps
// the failure message and may open the busy window; the job's end lowers the flag and calls the
// chosen handler. finishJob closes the busy window, then shows either completion or the failure
// box. Transcoder errors feed a bounded buffer and the progress bar.
QString AppDelegate::runQuery(const ToolCommand& command) { return ToolRunner::query(command); }

void AppDelegate::startJob(const ToolCommand& command, TerminationHandler handler, JobOptions options)
{
    ToolRunner::JobCallbacks callbacks;
    if (options.withOutputHandlers) {
        callbacks.dataReady = [this](const QByteArray& output) { dataReady(output); };
        callbacks.dataAvailable = [this] { dataAvailable(); };
    }
    // The handler is captured by value, since the callback may outlive this call. It runs even
    // when the tool could not be started, so it must check the outcome.
    callbacks.terminated = [this, handler](const ToolOutcome& outcome) {
        // Lowered before the handler runs: a handler that starts another job raises the flag
        // again, and clearing it afterwards would wipe that out.
        m_jobRunning = false;
        if (!outcome.started)
            qWarning().noquote() << "The tool could not be started:" << outcome.errorText;
        (this->*handler)(outcome);
    };
    // Set before the runner starts, so a callback arriving during that call finds the message
    // ready and its lowered flag is not overwritten.
    m_jobRunning = true;
    m_jobFailureMessage = options.failureMessage;
    m_runner.startJob(command, std::move(callbacks));
    if (options.showBusyWindow)
        Show_Window_Performing_Operation();
}

ToolOutcome AppDelegate::runTranscoderChild(const ToolCommand& command)
{
    // Lowered first, so a true left by an earlier run is not taken for the end of this one.
    st.terminated = false;
    ToolRunner::TranscoderCallbacks callbacks;
    callbacks.terminated = [this](const ToolOutcome& outcome) { terminated(outcome); };
    callbacks.outData = [this](const QByteArray& bytes) { outData(bytes); };
    callbacks.errData = [this](const QByteArray& bytes) { errData(bytes); };
    return m_runner.runTranscoder(command, std::move(callbacks));
}

void AppDelegate::terminated(const ToolOutcome&) { st.terminated = true; }

void AppDelegate::outData(const QByteArray&) {}

void AppDelegate::errData(const QByteArray& bytes)
{
    // Kept for the failure box: the transcoder's last lines say why a file could not be read.
    m_transcoderErrors += bytes;
    // Cutting to half the limit avoids a trim at each arrival: 16000 bytes held plus 500 new make
    // 16500, of which the last 8192 stay.
    if (m_transcoderErrors.size() > 16384)
        m_transcoderErrors = m_transcoderErrors.right(8192);
    // Tested after the bytes are kept, so other progress types still have text for the failure
    // box.
    if (bytes.isEmpty() || (st.u_Type_Progress != 0 && st.u_Type_Progress != 1))
        return;
    const std::optional<float> percent = progressOfArrival(QString::fromUtf8(bytes), st.i_Orig_Duration_in_Seconds);
    if (!percent || !st.windowProgress || !st.windowProgress->progressBar)
        return;
    // The cast drops the fraction before the clamp: 42.9 shows 42, while 104.2 becomes 104 and
    // then 100.
    QProgressBar* bar = st.windowProgress->progressBar;
    // The bar's range is 0..100; a mark past the file's end shows it full.
    bar->setValue(std::clamp(int(double(*percent)), bar->minimum(), bar->maximum()));
    bar->update();
}

void AppDelegate::dataReady(const QByteArray& output)
{
    qInfo().noquote() << "Data Ready : read to the end of the tool's output";
    if (!output.isEmpty())
        qInfo().noquote() << "Data Ready :" << QString::fromUtf8(output);
}

void AppDelegate::dataAvailable() { qInfo().noquote() << "Data Available : the tool's output"; }

void AppDelegate::showToolFailure(const QString& message, const ToolOutcome& outcome)
{
    QString informative = outcome.failureSummary();
    const QString last = outcome.lastLines();
    if (!last.isEmpty())
        informative += "\n\n" + last;
    showAlert(message, informative, {QStringLiteral("Close")}, AlertStyle::Critical);
}

void AppDelegate::finishJob(const ToolOutcome& outcome, const QString& folderToEmpty)
{
    // The busy window goes first, so it is down before a result window opens. The folder is
    // emptied after success and failure alike; an empty path skips that.
    Close_Window_Performing_Operation();
    if (!folderToEmpty.isEmpty())
        RemoveAllContentInFolder(folderToEmpty);
    if (outcome.succeeded())
        Show_Window_Operation_Complete();
    else
        showToolFailure(m_jobFailureMessage, outcome);
}

void AppDelegate::taskTerminated(const ToolOutcome& outcome) { finishJob(outcome); }

void AppDelegate::Show_Window_Performing_Operation()
{
    // A tool that has already ended (it may end before a delayed busy window is due) must not
    // leave a busy window up.
    if (!isJobRunning())
        return;
    st.windowPerformingOperation.reset(new Window_Performing_Operation(st.window));
    connect(st.windowPerformingOperation.get(), &Window_Performing_Operation::cancelRequested, this,
            &AppDelegate::cancelRunningJob);
    // A tool run without a job of its own cannot be cancelled.
    st.windowPerformingOperation->setCancelEnabled(m_job != nullptr);
    st.windowPerformingOperation->open();
}

void AppDelegate::Close_Window_Performing_Operation()
{
    // Jobs started without a busy window also end through finishJob, so finding none here is
    // normal.
    if (!st.windowPerformingOperation)
        return;
    st.windowPerformingOperation->hide();
    st.windowPerformingOperation.reset();
}

void AppDelegate::Show_Window_Operation_Complete()
{
    // reset destroys a completion window left from an earlier job, so at most one is held.
    st.windowOperationCompleted.reset(new Window_Operation_Terminated(st.window));
    connect(st.windowOperationCompleted.get(), &Window_Operation_Terminated::ejectRequested, this,
            &AppDelegate::OnEjectAfterJob);
    st.windowOperationCompleted->open();
}

void AppDelegate::Close_Window_Operation_Complete()
{
    if (!st.windowOperationCompleted)
        return;
    st.windowOperationCompleted->hide();
    st.windowOperationCompleted.reset();
}
