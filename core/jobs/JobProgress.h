#pragma once
// What a job reports while it runs, and how it ends. Plain values: the windows show them, the
// tests read them; no widget is involved.

#include <QString>
#include <QtGlobal>

// One report of a running job. A phase with no measure (a disc spinning up, the lead-out) has
// measured false and only its name means anything.
struct JobProgress {
    QString phase;  // "Converting 2 of 5", "Writing", "Verifying", "Closing the disc"
    bool measured = false;
    double percent = 0;  // 0..100, of this phase
    qint64 done = -1;    // bytes of this phase; -1 when not known
    qint64 total = -1;
    double bytesPerSecond = 0;  // 0: not known yet
    double speedX = 0;          // multiple of the medium's 1x; 0: not known, or no medium
    double secondsLeft = -1;    // -1: not known
    int bufferFill = -1;        // the burner's buffer in percent; -1: not reported
    QString file;               // converting: the name of the file whose progress the file bar shows
};

// How a job ended; a job ends exactly once.
struct JobResult {
    enum class Kind { Done, Failed, Cancelled };
    Kind kind = Kind::Failed;
    QString message;      // Failed: what was not done ("The disc was not written."); Cancelled: the same kind
                          // of line, or empty when the user stopped the job at one of its questions
    QString informative;  // Failed: why, and the tool's last lines; Cancelled: the state the disc is left in
    QString summary;      // Done: "Data DVD written to Virtual DVD+R (drive 2): 3.27 GB in 2:41, verified."
    qint64 bytesWritten = 0;
    double seconds = 0;
    bool verified = false;
    int copiesWritten = 0;

    bool done() const { return kind == Kind::Done; }
    bool cancelled() const { return kind == Kind::Cancelled; }
};
