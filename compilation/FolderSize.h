#pragma once

#include <QString>
#include <QtGlobal>

// The size in bytes of everything below a folder, at any depth: every file and every
// sub-folder entry as the file system reports it, a link counted by its target. Links to
// folders are followed, as the data disc follows them, except a link back into a folder that
// encloses it, which would never end: that one counts its own entry and is not entered. The
// folder's own entry is not counted; a folder that cannot be read, or is empty, gives 0.
quint64 folderSize(const QString& folder);
