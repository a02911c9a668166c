#include "drives/MediumStatus.h"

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
