/*
 * Adapts the disc tree's size rules to Qt paths and data items, handing paths over as bytes.
 */
#include "core/compilation/FolderSize.h"

#include "core/compilation/PathBytes.h"
#include "utilities/sessions/DiscTree.h"

struct CarriedFiles : tarnovix::disctree::Carried {};

quint64 folderSize(const QString& folder)
{
    return quint64(tarnovix::disctree::folderSize(bytesOfPath(folder).toStdString()));
}

std::shared_ptr<const CarriedFiles> carriedByItem(const QString& path)
{
    auto carried = std::make_shared<CarriedFiles>();
    // The walk returns the base type, so only the base part of the derived object is assigned.
    static_cast<tarnovix::disctree::Carried&>(*carried) =
        tarnovix::disctree::carriedBy(bytesOfPath(path).toStdString());
    return carried;
}

quint64 carriedBytes(const CarriedFiles& carried) { return quint64(carried.bytes()); }

quint64 dataListSize(const QList<DataItem>& items)
{
    // Borrowed pointers: the items own what they point to and outlive this call.
    std::vector<const tarnovix::disctree::Carried*> walked;
    quint64 byHand = 0;
    for (const DataItem& item : items) {
        if (item.carried)
            walked.push_back(item.carried.get());
        else
            byHand += itemBytes(item);
    }
    // Walked items are totalled together so that shared files count once; hand-made ones are
    // simply added.
    return byHand + quint64(tarnovix::disctree::carriedTogether(walked));
}
