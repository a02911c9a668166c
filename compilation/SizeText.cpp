/*
 * Converts the platform formatter's std::string to a QString for the tables.
 */
#include "compilation/SizeText.h"

#include "platform/Text.h"

QString sizeText(quint64 bytes) { return QString::fromStdString(tarnovix::platform::humanSize(bytes)); }
