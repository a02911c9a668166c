#pragma once
// The question before a tab change empties lists that hold entries.

#include "core/compilation/DataItem.h"

#include <QList>
#include <QString>

// "Empty the list of 17 folders?", "Empty the list of 3 files?"; empty when both lists are
// empty and nothing would be lost. The Data list counts its folders and single files apart.
QString emptyListQuestion(const QList<DataItem>& dataItems, qsizetype mediaFiles);
