#include "app/Translations.h"

#include "core/settings/WindowLanguage.h"
#include "core/tools/ResourcePaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>

void installTranslations()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    // The languages asked for, first choice first: LANGUAGE's list ("de:en") where it is set,
    // else the locale's own. The C locale asks for none.
    const QLocale locale;
    const QStringList languages = locale.uiLanguages();
    if (locale.language() == QLocale::C || languages.isEmpty() || languages.first().startsWith(QLatin1String("en")) ||
        languages.first() == QLatin1String("C"))
        return;
    // QTranslator::load tries the locale's languages in turn (de_AT, then de), the first found.
    auto* ours = new QTranslator(QCoreApplication::instance());
    const QString folder = translationsFolder();
    if (!folder.isEmpty() && ours->load(locale, QStringLiteral("tarnovix"), QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(ours);
        // The language of the file taken (tarnovix_de.qm: "de"), which the manual follows.
        setWindowLanguage(QFileInfo(ours->filePath()).completeBaseName().section(QLatin1Char('_'), 1, 1));
    } else
        delete ours;
    // The standard dialogs' and buttons' own texts.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}
