#pragma once

#include <QString>
#include <QtGlobal>

// One listed folder of a data compilation. Complete when appended; never changed after.
struct NodeDataFolder {
    QString s_Path;              // absolute path of the chosen folder
    quint64 i_Size_in_KBytes = 0; // byte total of its contents, divided by 1024, rounded down
    QString s_Size;              // size text of the byte total

    bool operator==(const NodeDataFolder&) const = default;
};
