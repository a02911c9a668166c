#pragma once
// The program's texts in the user's language.

// Installs the program's translation and Qt's own for the user's locale (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), once; nothing for English or the C locale, whose texts are the sources.
void installTranslations();
