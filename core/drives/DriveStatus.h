#pragma once
// What the drive utility says of a drive in its machine form (`drutil status -format keys`,
// `drutil read -check -format keys`, utilities/common/StatusKeys.h), read once into values
// that every medium test, the gauge, the menus and the jobs look at. The human text of the
// same commands is for people: the Disc Information box shows it as it is.

#include <QList>
#include <QPair>
#include <QString>

// The kinds the medium tests tell apart (typeOfMediaInTheDrive): a medium of the CD, DVD or
// BD family, or "Other" for anything else, an unknown medium and no answer included.
inline constexpr char mediumKindDVD[] = "DVD";
inline constexpr char mediumKindCD[] = "CD";
inline constexpr char mediumKindBD[] = "BD";
inline constexpr char mediumKindOther[] = "Other";

// The "key=value" lines of an answer, in order; a line without "=" is no fact and left out.
// The value runs to the end of the line and may hold "=" itself.
QList<QPair<QString, QString>> keyLines(const QString& answer);

struct DriveStatus {
    QString answer;         // the utility's answer as it came, for the debug boxes
    bool answered = false;  // the utility said whether a medium is in
    QString drive;          // the number it answered for
    QString inUse;          // set when another program holds the drive: nothing else is known
    bool present = false;
    QString kind = QString::fromLatin1(mediumKindOther);  // mediumKindCD, ...DVD, ...BD or ...Other
    QString type;   // the medium's name: "DVD+R", "unknown medium"; empty without one
    QString state;  // "blank", "appendable", "closed", "unformatted", "pressed"; empty when not said
    int sessions = 0;
    int tracks = 0;
    quint64 usedBlocks = 0;
    quint64 freeBlocks = 0;  // 0 unless something can be written now
    bool writableNow = false;
    bool erasable = false;
    QList<double> speeds;  // write speeds in x, fastest first
    bool testWrite = false;

    // The drive answered that it holds no medium (a drive that did not answer is not empty).
    bool isEmpty() const { return answered && !present; }
    bool holdsData() const { return sessions > 0 || usedBlocks > 0; }

    bool operator==(const DriveStatus&) const = default;
};

// An answer of `drutil status -format keys`; an empty or foreign one gives a status that
// answered nothing.
DriveStatus parseDriveStatus(const QString& answer);

// An answer of `drutil read -check -format keys`.
struct DiscReadCheck {
    QString drive;          // the number it answered for
    bool readable = false;  // a copy reads the disc sector by sector
    QString type;           // the medium's name
    QString summary;        // what a copy reads: "2 data sessions (524.29 KB)"
    QString reason;         // why not: "is blank"
};
DiscReadCheck parseDiscReadCheck(const QString& answer);
// The check as the utility's human line says it: "Readable sector by sector: the DVD+R in
// drive 2 holds 1 data session (1.05 MB).", "Not readable sector by sector: the CD-R in drive 1
// is blank."
QString discReadCheckLine(const DiscReadCheck& check);
