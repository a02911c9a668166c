/*
 * Condenses a job's result into notification text, with a stock sentence where the job left its
 * own line empty; a cancelled job is not urgent.
 */
#include "core/jobs/JobNotice.h"

#include <QCoreApplication>

JobNotice jobNotice(const JobResult& result)
{
    JobNotice notice;
    if (result.done()) {
        notice.summary =
            result.summary.isEmpty() ? QCoreApplication::translate("JobNotice", "The job is done.") : result.summary;
        return notice;
    }
    notice.summary = result.message;
    if (notice.summary.isEmpty())
        notice.summary = result.cancelled() ? QCoreApplication::translate("JobNotice", "The job was stopped.")
                                            : QCoreApplication::translate("JobNotice", "The job failed.");
    // Keeps the reason and drops the tool's lines after it: "No disc\nline 2" becomes "No disc".
    notice.body = result.informative.section(QLatin1Char('\n'), 0, 0).trimmed();
    notice.urgent = result.kind == JobResult::Kind::Failed;
    return notice;
}
