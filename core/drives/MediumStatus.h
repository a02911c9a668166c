#pragma once
// What the application makes of a drive's status (DriveStatus.h) for people: the sentence a
// refusal adds, what an erase asks first, and the Disc Information box's rows of the human
// status text.

#include "core/drives/DriveStatus.h"

#include <QList>
#include <QPair>
#include <QString>

// The human status text's lines as label and value ("Type", "DVD+R"), in order, values as the
// utility prints them; a line without a label is a value of its own under an empty label.
QList<QPair<QString, QString>> statusRows(const QString& statusText);
// What a drive holds, for a sentence about it: "no disc", "a blank CD-R", "a DVD+RW with
// data", "a closed CD-R", "an unformatted DVD+RW", "a pressed DVD-ROM"; empty when the status
// names no medium (a drive that did not answer).
QString mediumHeld(const DriveStatus& status);
// "Drive 2 holds a blank CD-R."; empty when the status names no medium.
QString driveHoldsSentence(const QString& driveNumber, const DriveStatus& status);
// CD-R, DVD-R, DVD+R, BD-R: media whose blocks are written once.
bool isWriteOnceType(const QString& typeName);

// What the status says the disc holds.
struct DiscContents {
    int sessions = 0;
    QString spaceUsed;  // the used blocks' size as the utility writes it ("120.00 MB")
    qint64 usedBlocks = 0;
    bool holdsData() const { return sessions > 0 || usedBlocks > 0; }
};
DiscContents discContents(const DriveStatus& status);
// The question before an erase destroys what the disc holds:
// "Erase the CD-RW in drive 2? Its 1 session, 120.00 MB, will be lost."
QString eraseQuestion(const QString& typeName, const QString& driveNumber, const DiscContents& contents);
// What the erase does to a disc of that kind, for the question's informative text:
// "An erased disc cannot be read back. A quick erase leaves a DVD-RW taking one session, ..."
QString eraseNote(const QString& typeName, bool full);
