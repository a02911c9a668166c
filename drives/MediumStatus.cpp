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
    return typeName.endsWith(QLatin1String("-R")) || typeName.endsWith(QLatin1String("+R"));
}
