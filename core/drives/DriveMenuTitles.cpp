#include "core/drives/DriveMenuTitles.h"

QString mediumSummary(const DriveStatus& status)
{
    if (status.isEmpty())
        return QStringLiteral("no disc");
    if (status.type.isEmpty())
        return {};
    return status.state.isEmpty() ? status.type : status.state + QLatin1Char(' ') + status.type;
}

QString driveItemTitle(const QString& driveTitle, const DriveStatus& status)
{
    const QString summary = mediumSummary(status);
    return summary.isEmpty() ? driveTitle : driveTitle + QStringLiteral(" \u2014 ") + summary;
}
