/*
 * Words a parsed DriveStatus for people and splits the human status text into rows. mediumHeld
 * picks the phrase for the medium, and driveHoldsSentence wraps it or stays empty with it. For an
 * erase, discContents takes the figures from the status and eraseQuestion builds the question from
 * them, while eraseNote goes by the type name and the kind of erase alone. The functions keep no
 * state, and the wording goes through the "MediumStatus" translation context.
 */
#include "core/drives/MediumStatus.h"

#include "core/tools/ShownSize.h"
#include "utilities/common/Text.h"

#include <QCoreApplication>
#include <QStringList>

QList<QPair<QString, QString>> statusRows(const QString& statusText)
{
    QList<QPair<QString, QString>> rows;
    for (const QString& line : statusText.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.isEmpty())
            continue;
        // Counted on the trimmed line, so indentation does not use up the label's length. "Space
        // Used: 1:20" splits at 10; a line that starts with a colon, or has its first one past 20,
        // becomes a row with an empty label.
        const qsizetype colon = l.indexOf(QLatin1Char(':'));
        // A label is a few words before the first colon ("Space Used:"); a colon further on
        // belongs to the value.
        if (colon > 0 && colon <= 20)
            rows.append({l.left(colon).trimmed(), l.mid(colon + 1).trimmed()});
        else
            rows.append({QString(), l});
    }
    return rows;
}

QString mediumHeld(const DriveStatus& status)
{
    // Has to come before the test for an empty type: parseDriveStatus clears the type when no
    // medium is present, and "no disc" would be lost.
    if (status.isEmpty())
        return QCoreApplication::translate("MediumStatus", "no disc");
    const QString& type = status.type;
    if (type.isEmpty())
        return {};
    // Tested before the state, because this type is a phrase of its own and would read wrongly
    // after "a blank".
    if (type == QLatin1String("unknown medium"))
        return QCoreApplication::translate("MediumStatus", "an unknown medium");
    const QString& state = status.state;
    if (state == QLatin1String("blank"))
        return QCoreApplication::translate("MediumStatus", "a blank %1").arg(type);
    if (state == QLatin1String("pressed"))
        return QCoreApplication::translate("MediumStatus", "a pressed %1").arg(type);
    if (state == QLatin1String("unformatted"))
        return QCoreApplication::translate("MediumStatus", "an unformatted %1").arg(type);
    // A closed disc that can still be written falls through: a closed DVD+RW with one session and
    // writableNow set becomes "a DVD+RW with data", a closed CD-R that is not writable "a closed
    // CD-R".
    if (state == QLatin1String("closed") && !status.writableNow)
        return QCoreApplication::translate("MediumStatus", "a closed %1").arg(type);
    if (status.holdsData())
        return QCoreApplication::translate("MediumStatus", "a %1 with data").arg(type);
    return QCoreApplication::translate("MediumStatus", "a %1").arg(type);
}

QString driveHoldsSentence(const QString& driveNumber, const DriveStatus& status)
{
    const QString held = mediumHeld(status);
    if (held.isEmpty())
        return {};
    return QCoreApplication::translate("MediumStatus", "Drive %1 holds %2.").arg(driveNumber, held);
}

bool isWriteOnceType(const QString& typeName)
{
    // Goes by the end of the name: "CD-R" and "DVD+R" pass, while "CD-RW", "DVD-RAM" and "BD-RE"
    // do not.
    return typeName.endsWith(QLatin1String("-R")) || typeName.endsWith(QLatin1String("+R"));
}

DiscContents discContents(const DriveStatus& status)
{
    DiscContents contents;
    contents.sessions = status.sessions;
    contents.usedBlocks = qint64(status.usedBlocks);
    // A block counts as 2048 bytes, so 256 used blocks are 524,288 bytes. Without a named medium
    // spaceUsed stays empty, which eraseQuestion takes as a size not known.
    if (status.present && !status.type.isEmpty() && status.type != QLatin1String("unknown medium"))
        contents.spaceUsed = shownSize(tarnovix::platform::humanSize(status.usedBlocks * 2048));
    return contents;
}

QString eraseQuestion(const QString& typeName, const QString& driveNumber, const DiscContents& contents)
{
    const QString disc = typeName.isEmpty() ? QCoreApplication::translate("MediumStatus", "disc") : typeName;
    // Only exactly 1 takes the singular; 0 gives "0 sessions".
    const QString sessions = contents.sessions == 1
                                 ? QCoreApplication::translate("MediumStatus", "1 session")
                                 : QCoreApplication::translate("MediumStatus", "%1 sessions").arg(contents.sessions);
    // The question without a size is a whole sentence of its own, so that no empty place is left
    // between the commas and translators get complete text.
    if (contents.spaceUsed.isEmpty())
        return QCoreApplication::translate("MediumStatus", "Erase the %1 in drive %2? Its %3 will be lost.")
            .arg(disc, driveNumber, sessions);
    return QCoreApplication::translate("MediumStatus", "Erase the %1 in drive %2? Its %3, %4, will be lost.")
        .arg(disc, driveNumber, sessions, contents.spaceUsed);
}

QString eraseNote(const QString& typeName, bool full)
{
    // Stays empty for a type not listed below, an empty one included; the note is then only the
    // warning that the data is lost.
    QString what;
    if (typeName == QLatin1String("CD-RW"))
        what =
            full ? QCoreApplication::translate(
                       "MediumStatus", "A full erase blanks the whole CD-RW, which takes about as long as writing it.")
                 : QCoreApplication::translate(
                       "MediumStatus", "A quick erase blanks the CD-RW's table of contents; it can then be written "
                                       "again as a whole.");
    else if (typeName == QLatin1String("DVD-RW"))
        what = full ? QCoreApplication::translate(
                          "MediumStatus", "A full erase blanks the whole DVD-RW, which then takes several sessions. A "
                                          "DVD-RW formatted for writing in place is written over with zeros and stays "
                                          "formatted.")
                    : QCoreApplication::translate(
                          "MediumStatus", "A quick erase leaves a DVD-RW taking one session, written at once; erase it "
                                          "fully to add sessions later. A DVD-RW formatted for writing in place stays "
                                          "formatted.");
    else if (typeName == QLatin1String("DVD+RW") || typeName == QLatin1String("DVD-RAM") ||
             typeName == QLatin1String("BD-RE"))
        what = full ? QCoreApplication::translate("MediumStatus",
                                                  "A full erase writes zeros over the whole %1; it stays formatted.")
                          .arg(typeName)
                    : QCoreApplication::translate(
                          "MediumStatus", "A quick erase writes zeros over the start of the %1, where its file system "
                                          "begins; it stays formatted.")
                          .arg(typeName);
    const QString lost = QCoreApplication::translate("MediumStatus", "An erased disc cannot be read back.");
    return what.isEmpty() ? lost : lost + QLatin1Char(' ') + what;
}
