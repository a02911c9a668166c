#include "core/drives/DriveMenuTitles.h"

#include "core/drives/MediumStatus.h"

#include <QStringList>

QString mediumSummary(const QString& statusText)
{
    if (statusText.trimmed().isEmpty())
        return {};
    if (isDriveEmpty(statusText))
        return QStringLiteral("no disc");
    const QString type = mediumTypeName(statusText);
    // The state's first words only: "unformatted (formatted when first written)" is for the
    // information box, not for a menu.
    QString state = statusField(statusText, QLatin1String("Disc:"));
    state = state.left(state.indexOf(QLatin1String(" ("))).trimmed();
    if (type.isEmpty())
        return {};
    return state.isEmpty() ? type : state + QLatin1Char(' ') + type;
}

QString driveItemTitle(const QString& driveTitle, const QString& statusText)
{
    const QString summary = mediumSummary(statusText);
    return summary.isEmpty() ? driveTitle : driveTitle + QStringLiteral(" \u2014 ") + summary;
}
