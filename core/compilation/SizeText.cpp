#include "core/compilation/SizeText.h"

#include "utilities/common/Text.h"

QString sizeText(quint64 bytes) { return QString::fromStdString(tarnovix::platform::humanSize(bytes)); }
