#include "compilation/FolderSize.h"

#include "platform/DiscTree.h"

#include <QFile>

quint64 folderSize(const QString& folder)
{
    return quint64(tarnovix::disctree::folderSize(QFile::encodeName(folder).toStdString()));
}
