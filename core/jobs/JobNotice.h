#pragma once
// What the desktop notification says about a job that ended: what ended and how.

#include "core/jobs/JobProgress.h"

struct JobNotice {
    QString summary;      // the job's summary when done, its message otherwise
    QString body;         // the first line of why, for a job that did not finish
    bool urgent = false;  // a failure
};

JobNotice jobNotice(const JobResult& result);
