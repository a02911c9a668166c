#pragma once

#include <QString>
#include <QtGlobal>

// The size in bytes of what a data disc carries of a folder: every file and every sub-folder
// entry below it, at any depth, as the file system reports them, by the one rule that decides
// what goes on the disc (platform/DiscTree.h): links are counted by what they lead to and
// folders behind them are entered; a link to the root, to an enclosing folder or into a loop,
// a link that leads nowhere, and FIFOs, sockets and devices count nothing, as the disc leaves
// them out. The folder's own entry is not counted; a folder that cannot be read, or is empty,
// gives 0. Safe on any thread.
quint64 folderSize(const QString& folder);

// The size in bytes that a listed item of a data disc carries: a file's own size (a link by
// what it leads to), or a folder's as above. Safe on any thread.
quint64 listedItemSize(const QString& path);
