/*
 * Builds a drive's menu title by adding a short summary of its medium. driveItemTitle asks
 * mediumSummary for the text, and an empty answer leaves the title as it was.
 */
#include "core/drives/DriveMenuTitles.h"

#include <QCoreApplication>

QString mediumSummary(const DriveStatus& status)
{
    if (status.isEmpty())
        return QCoreApplication::translate("DriveMenuTitles", "no disc");
    // A status that holds something but names no type gives no summary, unlike an empty status,
    // which reads "no disc".
    if (status.type.isEmpty())
        return {};
    // The states the drive utility names, in the window's words; any other as it says it.
    static const struct {
        const char* state;
        const char* summary;
    } summaries[] = {
        {"blank", QT_TRANSLATE_NOOP("DriveMenuTitles", "blank %1")},
        {"appendable", QT_TRANSLATE_NOOP("DriveMenuTitles", "appendable %1")},
        {"closed", QT_TRANSLATE_NOOP("DriveMenuTitles", "closed %1")},
        {"unformatted", QT_TRANSLATE_NOOP("DriveMenuTitles", "unformatted %1")},
        {"pressed", QT_TRANSLATE_NOOP("DriveMenuTitles", "pressed %1")},
    };
    QString type = status.type == QLatin1String("unknown medium")
                       ? QCoreApplication::translate("DriveMenuTitles", "unknown medium")
                       : status.type;
    if (status.state.isEmpty())
        return type;
    // The whole phrase is translated before the type goes in, so a translation can place %1 where
    // its grammar needs it: "blank" with type "CD-R" gives "blank CD-R" in English.
    for (const auto& s : summaries)
        if (status.state == QLatin1String(s.state))
            return QCoreApplication::translate("DriveMenuTitles", s.summary).arg(type);
    return status.state + QLatin1Char(' ') + type;
}

QString driveItemTitle(const QString& driveTitle, const DriveStatus& status)
{
    const QString summary = mediumSummary(status);
    return summary.isEmpty() ? driveTitle : driveTitle + QStringLiteral(" \u2014 ") + summary;
}
