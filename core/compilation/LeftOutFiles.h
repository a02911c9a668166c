#pragma once
// What the user is told after an adding job that could not list every file: one box that
// names the files left out and why.

#include "core/compilation/MediaFiles.h"

#include <QList>
#include <QString>

struct LeftOutFile {
    QString name;  // the file's name, as the list would have shown it
    LeftOutReason reason;
};

struct LeftOutNotice {
    QString message;
    QString informative;
    bool converterMissing = false;  // the files could not be measured at all
};

// The box's texts for the files left out of one job, in the job's order. addedCount is the
// number of files of the job that were listed; expectedConverter is where ffmpeg was looked
// for. At most ten names are spelt out; the rest are counted.
LeftOutNotice leftOutNotice(const QList<LeftOutFile>& leftOut, qsizetype addedCount, const QString& expectedConverter);
