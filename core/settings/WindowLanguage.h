#pragma once

#include <QString>

// The language the window speaks: the two-letter code ("de", "fr") of the program's translation
// that was loaded at start-up, empty when none was and the window is in English. What is shown
// beside the window (the manual) follows it.
QString windowLanguage();
void setWindowLanguage(const QString& language);
