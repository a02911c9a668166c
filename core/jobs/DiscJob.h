#pragma once
// A long operation on a disc or an image, with no widget in it: an ordered list of steps
// (convert, build, write, verify, ask for the next blank) that its kind builds, run one after
// the other, most of them as child processes. It reports through signals what it is doing, how
// far it has come, and, exactly once, how it ended. It asks the user nothing itself; where it
// must (the next blank disc), it says so with blankNeeded and waits, without blocking, until the
// controller (with the window) or a test (in code) calls blankAnswered.

#include "core/tools/ChildProcess.h"
#include "core/tools/ProcessPool.h"
#include "core/tools/ProgressLines.h"
#include "core/tools/ToolCommand.h"
#include "core/jobs/JobProgress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <memory>

struct BlankRequest {
    int copy = 1;  // the copy about to be written
    int copies = 1;
    bool audioCD = false;  // the copy of an Audio CD needs a CD
    QString trayAnswer;    // what the drive utility said when it opened the tray
};

// The drive a job works on, as the windows name it.
struct JobDrive {
    QString number;      // the drive utility's -drive argument
    QString title;       // "Virtual DVD+R (drive 2)"
    QString mediumKind;  // "DVD+R", "CD-RW"; empty when not known
    bool writeOnce = false;
    bool blank = false;  // the disc held nothing when the job was set up
};

class DiscJob : public QObject {
    Q_OBJECT
public:
    // what: the job's name in its messages ("Data DVD", "Audio CD", "Image").
    DiscJob(QString what, JobDrive drive, QObject* parent = nullptr);
    ~DiscJob() override;

    // Returns at once; the steps run from the event loop.
    void start();
    // The answer to blankNeeded: true once a blank disc for the request is in the drive and has
    // passed the checks; false stops the job there (what was written so far stays written). The
    // job goes on from the event loop.
    void blankAnswered(bool blankIsIn);
    bool isWaitingForBlank() const { return isRunning() && m_waitingForBlank; }
    // Stops the step under way: a conversion, build or read ends at once and what it made is
    // removed; a write is ended through the utility's own abort handling. The job then ends
    // as cancelled, saying in what state the disc is. While the job waits for a blank it ends
    // as at a no. The controller asks the user first.
    void cancel();

    bool isRunning() const { return m_started && !m_ended; }
    // The step under way writes (or erases) the disc: cancelling it costs the disc.
    bool isWritingTheDisc() const { return isRunning() && m_stepWrites; }
    const QString& what() const { return m_what; }
    // Whether a phase as the job shows it is one of its conversions ("Converting 2 of 5").
    static bool isConversionPhase(const QString& phase);
    const JobDrive& drive() const { return m_drive; }
    // The write under way has put its first block on the disc (or is closing it).
    bool writeHasBegun() const { return isWritingTheDisc() && m_writeBegun; }
    // What cancelling the write under way means for the disc, for the question before it: a
    // write-once disc is lost only once writing has begun.
    QString cancelWarning() const;
    // Everything the steps printed apart from progress lines, for the log and failure boxes.
    const QStringList& log() const { return m_log; }

signals:
    void phaseChanged(const QString& phase);
    void progressed(const JobProgress& progress);
    // Converting: the share of the current file, 0..100.
    void fileProgressed(double percent);
    void logLine(const QString& line);
    // The job waits for the next blank disc until blankAnswered is called. With nobody
    // connected to this, the job takes it as a no.
    void blankNeeded(const BlankRequest& request);
    void finished(const JobResult& result);

protected:
    struct Tool {
        ToolCommand command = {};
        QString failureMessage = {};  // "The disc was not written."
        bool writes = false;          // writes or erases the disc
        QString phasePrefix = {};     // put before the utility's phase names ("Copy 2 of 3: ")
        QString firstPhase = {};      // the utility's phase word, announced before it starts
        // For a tool that is not one of ours: reads its own progress out of one of its lines
        // (genisoimage's "% done"); the lines it reads are not logged.
        std::function<std::optional<ProgressLine>(const QString& line)> progressOf = {};
        // The first phase is also reported, unmeasured, once the tool has started: a tool that
        // says how far it is only late still shows what it does.
        bool reportsFirstPhase = false;
    };

    struct Conversion {
        QString input;
        QString output;
        QString name;         // shown: the file's name with its extension
        quint64 seconds = 0;  // its length, for the whole job's share
        ToolCommand command;
    };

    // One step of the job; exactly one of tool, conversions, blank and call is set.
    struct Step {
        // Runs one utility, made as the step begins; then gets its standard output when it
        // succeeded. A failure ends the job with the tool's message, why, and its last lines.
        std::function<Tool()> tool = {};
        std::function<void(const QString& output)> then = {};
        // Ends the job when it is cancelled before or during the tool; without it,
        // cancelledDuringTool says what the cancel did.
        std::function<void()> cancelled = {};

        // Runs the transcoder on the files, atOnce of them at a time, started in the list's
        // order. The phase names the files begun so far ("Converting 3 of 10": finished and
        // running); the whole job's progress counts the finished files and the running ones'
        // shares. The current file is one running file, followed until it is done, then the
        // running one that is furthest on: its name is the report's file and its share the
        // file's progress (several run at once, and the one just begun at 0 % said nothing of
        // the work). A file that fails stops the job, naming it: the other transcoders are
        // ended, and once all have gone nothing made so far is kept.
        std::function<QList<Conversion>()> conversions = {};
        int atOnce = 1;

        // Asks for the next blank disc (blankNeeded) and waits for the answer; declined ends
        // the job when the answer is no.
        std::function<BlankRequest()> blank = {};
        std::function<void()> declined = {};

        // Runs at once, between the others; it may end the job (a file it could not write).
        std::function<void()> call = {};
    };
    // Appends the job's steps, in order, with addStep; called once, as the job starts. The last
    // step ends the job (succeed); a failure or a cancel ends it on the way.
    virtual void buildSteps() = 0;
    void addStep(Step step) { m_steps.append(std::move(step)); }
    void addTool(std::function<Tool()> tool, std::function<void(const QString& output)> then = {},
                 std::function<void()> cancelled = {});
    void addCall(std::function<void()> call);

    void succeed(JobResult result);
    void fail(const QString& message, const QString& informative);
    // Ends a cancelled job; informative says what state the disc or the files are in.
    void endCancelled(const QString& message, const QString& informative);
    // What the cancel of a step should say, asked once its child has gone.
    virtual void cancelledDuringTool(const Tool& tool);
    // Removes what the job made (converted files, a half-made image); called at every end but success.
    virtual void removeWhatWasMade();

    double elapsedSeconds() const { return m_clock.isValid() ? double(m_clock.elapsed()) / 1000.0 : 0; }
    // The largest amount the write steps reported, in bytes.
    qint64 bytesWrittenSoFar() const { return m_bytesWritten; }
    bool cancelRequested() const { return m_cancelRequested; }
    // The disc's state in a line, from the drive utility's status: "CD-R, blank".
    QString discStateLine() const;
    // A short query of the drive utility (the tray, the status); an empty text when it failed.
    static QString ask(const ToolCommand& command);

    QStringList m_madeFiles;  // removed by removeWhatWasMade

private:
    // Runs the steps from the next one on until one has to wait (a child, the transcoders,
    // the answer for a blank) or the job has ended.
    void runSteps();
    void runTool(const Step& step);
    void toolEnded(const ToolOutcome& outcome);
    void toolCancelled(const Tool& tool);
    void logToolLine(const QString& line);
    void report(const ProgressLine& line);
    void convert(const Step& step);
    void conversionStarting(qsizetype index);
    void conversionEnded(qsizetype index, const ToolOutcome& outcome);
    void conversionsFinished();
    void reportConversion();
    void askForBlank(const Step& step);
    void endWith(JobResult::Kind kind, const QString& message, const QString& informative);

    QString m_what;
    JobDrive m_drive;
    bool m_started = false;
    bool m_ended = false;
    bool m_cancelRequested = false;
    bool m_stepWrites = false;
    bool m_writeBegun = false;
    QElapsedTimer m_clock;
    QStringList m_log;
    qint64 m_bytesWritten = 0;

    QList<Step> m_steps;
    qsizetype m_nextStep = 0;
    Step m_step;  // the step under way

    // The child under way.
    QPointer<ChildProcess> m_child;
    Tool m_tool;
    QStringList m_toolLines;  // this child's own lines, for its failure box
    QElapsedTimer m_phaseClock;
    QString m_phase;

    // Conversions.
    QPointer<ProcessPool> m_pool;
    QList<Conversion> m_conversions;
    QList<qsizetype> m_runningConversions;  // in the order they were begun
    QHash<qsizetype, double> m_conversionPercent;
    QHash<qsizetype, QStringList> m_conversionLines;  // their last lines, for the failure box
    qsizetype m_conversionsFinished = 0;
    qsizetype m_followed = -1;  // the running file the reports name
    quint64 m_secondsDone = 0;
    quint64 m_secondsTotal = 0;
    bool m_conversionFailed = false;
    QString m_failureMessage;  // the first file that failed, told once every transcoder has gone
    QString m_failureInformative;

    // The answer for a blank.
    bool m_waitingForBlank = false;
};
