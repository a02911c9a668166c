#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

struct CarriedFiles;

// One listed folder, or single file, of a data compilation. Complete when appended; never
// changed after.
struct DataItem {
    QString path;                 // absolute path of the chosen folder or file
    quint64 sizeInKilobytes = 0;  // sizeInBytes divided by 1024, rounded down
    QString shownSize;            // size text of sizeInBytes
    bool isFile = false;          // a single file, placed at the disc's root under its own name
    quint64 sizeInBytes = 0;      // what the disc carries of it (compilation/FolderSize.h)
    // The files it carries, each once, for the list's total: a file that two items both
    // reach (a link into a folder already listed) is on the disc once. Shared, never changed.
    std::shared_ptr<const CarriedFiles> carried = {};

    bool operator==(const DataItem&) const = default;
};
