#pragma once

#include <QString>
#include <QtGlobal>

// One listed folder, or single file, of a data compilation. Complete when appended; never
// changed after.
struct NodeDataFolder {
    QString s_Path;              // absolute path of the chosen folder or file
    quint64 i_Size_in_KBytes = 0; // byte total of its contents, divided by 1024, rounded down
    QString s_Size;              // size text of the byte total
    bool b_Is_File = false;      // a single file, placed at the disc's root under its own name

    bool operator==(const NodeDataFolder&) const = default;
};
