#include "core/compilation/EmptyListQuestion.h"

#include <QStringList>

namespace {
QString countOf(qsizetype n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}
}  // namespace

QString emptyListQuestion(const QList<DataItem>& dataItems, qsizetype mediaFiles)
{
    qsizetype folders = 0;
    qsizetype files = 0;
    for (const DataItem& item : dataItems)
        ++(item.isFile ? files : folders);
    QStringList dataParts;
    if (folders)
        dataParts << countOf(folders, "folder", "folders");
    if (files)
        dataParts << countOf(files, "file", "files");
    QStringList lists;
    if (!dataParts.isEmpty())
        lists << dataParts.join(QLatin1String(" and "));
    if (mediaFiles)
        lists << countOf(mediaFiles, "file", "files");
    if (lists.isEmpty())
        return {};
    if (lists.size() == 1)
        return QStringLiteral("Empty the list of %1?").arg(lists.first());
    return QStringLiteral("Empty the lists of %1, and of %2?").arg(lists[0], lists[1]);
}
