/*
 * Works out where the helper programs and the translations lie. The paths are put together anew on
 * each call from resourceFolder(), so a folder given to setResourceFolder() counts from the next
 * call on.
 */
#include "core/tools/ResourcePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace {
QMutex folderMutex;
QString overriddenFolder;
}  // namespace

QString resourceFolder()
{
    {
        QMutexLocker lock(&folderMutex);
        // An empty override means none is set, so setting an empty folder brings back the default.
        if (!overriddenFolder.isEmpty())
            return overriddenFolder;
    }
    return QCoreApplication::applicationDirPath() + "/Resources";
}

void setResourceFolder(const QString& folder)
{
    QMutexLocker lock(&folderMutex);
    overriddenFolder = folder;
}

QString drutilPath() { return resourceFolder() + "/drutil"; }
QString hdiutilPath() { return resourceFolder() + "/hdiutil"; }

QString ffmpegResourcePath()
{
    const QString path = resourceFolder() + "/ffmpeg";
    // A dangling link is no transcoder: exists() follows the link.
    return QFileInfo::exists(path) ? path : QString();
}

QString translationsFolder()
{
    const QStringList candidates{
        QDir::cleanPath(resourceFolder() + "/../translations"),
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../share/tarnovix/translations"),
    };
    // The order matters: translations beside the resource folder win over the installed ones.
    for (const QString& folder : candidates)
        if (QFileInfo(folder).isDir())
            return folder;
    return {};
}
