#pragma once

#include "core/compilation/DataItem.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

// The size in bytes of what a data disc carries of a folder, by the one rule that decides
// what goes on the disc (platform/DiscTree.h): links are counted by what they lead to and
// folders behind them are entered; a link to the root, to an enclosing folder or into a loop,
// a link that leads nowhere, and FIFOs, sockets and devices count nothing, as the disc leaves
// them out. A file's contents count once however many names reach it (hard links, links to a
// file or a folder counted already), as the disc stores them once; every sub-folder entry
// counts by the size its file system reports. The folder's own entry is not counted; a folder
// that cannot be read, or is empty, gives 0. Safe on any thread.
quint64 folderSize(const QString& folder);

// What a listed item of a data disc carries: a file (a link by what it leads to) or a folder
// as above; carriedBytes is the item's size. Safe on any thread.
std::shared_ptr<const CarriedFiles> carriedByItem(const QString& path);
quint64 carriedBytes(const CarriedFiles& carried);

// An item's own size in bytes: sizeInBytes, or its kilobytes for a record that was made
// with those alone.
constexpr quint64 itemBytes(const DataItem& item)
{
    return item.sizeInBytes != 0 ? item.sizeInBytes : item.sizeInKilobytes * 1024;
}

// The size of a data list as the disc will hold it: what its items carry together, a file
// that several of them reach counted once. An item made without carriedByItem counts its
// itemBytes.
quint64 dataListSize(const QList<DataItem>& items);
