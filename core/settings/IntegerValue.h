#pragma once

#include <QStringView>
#include <QtGlobal>

// Reads a text as a number the forgiving way the settings and the tools' output are read:
// leading white space skipped, an optional sign, then the leading decimal digits; a text
// without leading digits gives 0. Values beyond 64 bits saturate.
qint64 integerValue(QStringView text);
