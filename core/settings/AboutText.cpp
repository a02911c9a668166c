/*
 * Builds the About box's two texts from the version answers already gathered in AboutFacts. The
 * licence and a blank line come first, then the three burning libraries, ffmpeg and Qt, one line
 * each. Each answer is checked for the expected form, and one that does not fit gives an "unknown"
 * line instead.
 */
#include "core/settings/AboutText.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// The line of the utility's answer that names the library ("libisofs 1.5.4" for "libisofs"),
// or the name and "unknown".
QString libraryLine(const QString& answer, const QString& name)
{
    for (const QString& line : answer.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        // Only a line of exactly two words with the exact name counts, so "libisofs 1.5.4" is
        // taken but a longer sentence that mentions libisofs is passed over.
        if (words.size() == 2 && words[0] == name)
            return words.join(QLatin1Char(' '));
    }
    return QCoreApplication::translate("AboutText", "%1 unknown", "libburn unknown").arg(name);
}

QString firstLine(const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}
}  // namespace

AboutText aboutText(const AboutFacts& facts)
{
    QStringList lines;
    lines << QCoreApplication::translate("AboutText", "Licence: %1, GNU General Public License version 3 or later.")
                 .arg(aboutLicence)
          << QString();
    for (const char* library : {"libburn", "libisofs", "libisoburn"})
        lines << libraryLine(facts.libraryVersions, QLatin1String(library));
    const QString ffmpeg = firstLine(facts.ffmpegVersion);
    // "ffmpeg version 5.1.6-0+deb12u1 Copyright (c) ...": the part before the copyright.
    const qsizetype copyright = ffmpeg.indexOf(QLatin1String(" Copyright"));
    lines << (ffmpeg.startsWith(QLatin1String("ffmpeg version"))
                  ? ffmpeg.left(copyright).trimmed()
                  : QCoreApplication::translate("AboutText", "%1 unknown", "libburn unknown")
                        .arg(QStringLiteral("ffmpeg")));
    lines << (facts.qtVersion.isEmpty()
                  ? QCoreApplication::translate("AboutText", "%1 unknown", "libburn unknown").arg(QStringLiteral("Qt"))
                  : QStringLiteral("Qt %1").arg(facts.qtVersion));
    return {QStringLiteral("Tarnovix %1").arg(facts.version), lines.join(QLatin1Char('\n'))};
}
