/*
 * Measures what a path adds to a data disc: stat answers for regular files, and the shared
 * disc-tree walk for everything else.
 */
#include "compilation/FolderSize.h"

#include "platform/DiscTree.h"

#include <QFile>

#include <sys/stat.h>

quint64 folderSize(const QString& folder)
{
    return quint64(tarnovix::disctree::folderSize(QFile::encodeName(folder).toStdString()));
}

quint64 listedItemSize(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return quint64(st.st_size);
    return folderSize(path);
}
