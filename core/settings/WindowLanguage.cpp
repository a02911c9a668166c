/*
 * Keeps one process-wide string behind a function-local static, empty until the setter first runs.
 */
#include "core/settings/WindowLanguage.h"

namespace {
QString& chosenLanguage()
{
    static QString language;
    return language;
}
}  // namespace

QString windowLanguage() { return chosenLanguage(); }

void setWindowLanguage(const QString& language) { chosenLanguage() = language; }
