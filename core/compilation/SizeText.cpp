/*
 * Formats byte counts by passing humanSize's text through shownSize.
 */
#include "core/compilation/SizeText.h"

#include "core/tools/ShownSize.h"
#include "utilities/common/Text.h"

QString sizeText(quint64 bytes) { return shownSize(tarnovix::platform::humanSize(bytes)); }
