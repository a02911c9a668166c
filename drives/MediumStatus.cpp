/*
 * Answers questions about the disc in a drive from the drive utility's status text, and words the
 * question asked before erasing. The yes/no tests and mediumKind search the whole text, while
 * mediumTypeName and discContents read the value behind a label at the start of a line.
 * eraseQuestion takes those values already extracted, so it never sees the status text.
 */
#include "drives/MediumStatus.h"

#include <QStringList>

bool isDriveEmpty(const QString& statusText)
{
    return statusText.contains(QLatin1String("No Media Inserted"), Qt::CaseSensitive);
}

bool isOneTimeWritable(const QString& statusText)
{
    return statusText.contains(QLatin1String("overwritable"), Qt::CaseSensitive);
}

bool isReWritable(const QString& statusText)
{
    return statusText.contains(QLatin1String("erasable"), Qt::CaseSensitive);
}

QString mediumKind(const QString& statusText)
{
    for (const char* kind : {mediumKindDVD, mediumKindCD, mediumKindBD}) {
        if (statusText.contains(QLatin1String(kind), Qt::CaseSensitive))
            return QString::fromLatin1(kind);
    }
    return QString::fromLatin1(mediumKindOther);
}

// The label must open the trimmed line, so indentation does not matter and "Type:" further along a
// line is not taken. The first such line wins.
QString mediumTypeName(const QString& statusText)
{
    for (const QString& line : statusText.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1String("Type:")))
            return l.mid(5).trimmed();
    }
    return {};
}

bool isWriteOnceType(const QString& typeName)
{
    // The ending is tested because "-R" also occurs inside "-RW", which can be written again.
    return typeName.endsWith(QLatin1String("-R")) || typeName.endsWith(QLatin1String("+R"));
}

namespace {
// The value of the status line that starts with label, trimmed; empty when there is none.
QString fieldValue(const QString& statusText, QLatin1String label)
{
    for (const QString& line : statusText.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(label))
            return l.mid(label.size()).trimmed();
    }
    return {};
}
}  // namespace

DiscContents discContents(const QString& statusText)
{
    DiscContents contents;
    // A missing or non-numeric value gives 0 sessions.
    contents.sessions = fieldValue(statusText, QLatin1String("Sessions:")).toInt();
    // "120.00 MB (61440 blocks)"
    const QString used = fieldValue(statusText, QLatin1String("Space Used:"));
    // In the example the bracket splits the text into "120.00 MB" and the block count 61440.
    // Without a bracket the whole value is kept as the space used and usedBlocks is not set.
    const qsizetype open = used.indexOf(QLatin1String(" ("));
    contents.spaceUsed = open < 0 ? used : used.left(open);
    if (open >= 0)
        contents.usedBlocks = used.mid(open + 2).section(QLatin1Char(' '), 0, 0).toLongLong();
    return contents;
}

QString eraseQuestion(const QString& typeName, const QString& driveNumber, const DiscContents& contents)
{
    const QString disc = typeName.isEmpty() ? QStringLiteral("disc") : typeName;
    const QString sessions = contents.sessions == 1 ? QStringLiteral("1 session")
                                                    : QStringLiteral("%1 sessions").arg(contents.sessions);
    // The second comma closes the inserted amount: "Its 2 sessions, 120.00 MB, will be lost."
    const QString lost = contents.spaceUsed.isEmpty() ? sessions : sessions + QStringLiteral(", ") + contents.spaceUsed + ',';
    return QStringLiteral("Erase the %1 in drive %2? Its %3 will be lost.").arg(disc, driveNumber, lost);
}
