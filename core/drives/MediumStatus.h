#pragma once
// What the medium tests read in the drive utility's status text; case matters. The drive's
// emptiness and the medium's kind are words anywhere in the text; what can be done with the
// disc is the Writability line's value ("writable", "writable, erasable",
// "erasable (the disc is closed: ...)", "read-only (...)").

#include <QList>
#include <QPair>
#include <QString>

inline constexpr char mediumKindDVD[] = "DVD";
inline constexpr char mediumKindCD[] = "CD";
inline constexpr char mediumKindBD[] = "BD";
inline constexpr char mediumKindOther[] = "Other";

bool isDriveEmpty(const QString& statusText);       // "No Media Inserted"
bool isOneTimeWritable(const QString& statusText);  // Writability: writable...
bool isReWritable(const QString& statusText);       // Writability: ...erasable...
// "DVD" if the text holds "DVD", else "CD", else "BD", else "Other": the order matters,
// since a DVD's text may also hold "CD".
QString mediumKind(const QString& statusText);
// The status text's lines as label and value ("Type", "DVD+R"), in order, values as the
// utility prints them; a line without a label is a value of its own under an empty label.
QList<QPair<QString, QString>> statusRows(const QString& statusText);
// What a drive holds, for a sentence about it: "no disc", "a blank CD-R", "a DVD+RW with
// data", "a closed CD-R", "an unformatted DVD+RW", "a pressed DVD-ROM"; empty when the text names no
// medium (a drive that did not answer).
QString mediumHeld(const QString& statusText);
// "Drive 2 holds a blank CD-R."; empty when the text names no medium.
QString driveHoldsSentence(const QString& driveNumber, const QString& statusText);
// The value of the status line that starts with label ("Disc:"), trimmed; empty when there is none.
QString statusField(const QString& statusText, QLatin1String label);
// The block count of a space line ("Space Free:  4.70 GB (2295104 blocks)"); 0 when there is
// none.
quint64 spaceFieldBlocks(const QString& statusText, QLatin1String label);
// The write speeds of the "Speeds:" line ("4x, 8x, 16x"), fastest first.
QList<double> offeredSpeeds(const QString& statusText);
// Whether the status says "Test Write:": medium and drive take a test write (drutil burn -dummy).
bool offersTestWrite(const QString& statusText);
// The medium's own name from the status's "Type:" line ("DVD+R", "CD-RW"); empty when the
// drive holds none or the text has no such line.
QString mediumTypeName(const QString& statusText);
// CD-R, DVD-R, DVD+R, BD-R: media whose blocks are written once.
bool isWriteOnceType(const QString& typeName);

// What the status's "Sessions:" and "Space Used:" lines say the disc holds.
struct DiscContents {
    int sessions = 0;
    QString spaceUsed;      // as the utility writes it, without the block count ("120.00 MB")
    qint64 usedBlocks = 0;
    bool holdsData() const { return sessions > 0 || usedBlocks > 0; }
};
DiscContents discContents(const QString& statusText);
// The question before an erase destroys what the disc holds:
// "Erase the CD-RW in drive 2? Its 1 session, 120.00 MB, will be lost."
QString eraseQuestion(const QString& typeName, const QString& driveNumber, const DiscContents& contents);
// What the erase does to a disc of that kind, for the question's informative text:
// "An erased disc cannot be read back. A quick erase leaves a DVD-RW taking one session, ..."
QString eraseNote(const QString& typeName, bool full);
