#pragma once
// The program's texts in the user's language.

// Installs the program's translation and Qt's own for the user's languages (LANGUAGE, else the
// locale of LC_ALL, LC_MESSAGES or LANG), once; nothing when English comes first or the locale
// is C: the sources' texts are English. The language of the program's translation, when one
// was loaded, becomes the window's language (core/settings/WindowLanguage.h).
void installTranslations();
