#include "core/settings/AboutText.h"

#include <QStringList>

namespace {
// The line of the utility's answer that names the library ("libisofs 1.5.4" for "libisofs"),
// or the name and "unknown".
QString libraryLine(const QString& answer, const QString& name)
{
    for (const QString& line : answer.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() == 2 && words[0] == name)
            return words.join(QLatin1Char(' '));
    }
    return name + QStringLiteral(" unknown");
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
    lines << QStringLiteral("Licence: %1, GNU General Public License version 3 or later.").arg(aboutLicence)
          << QString();
    for (const char* library : {"libburn", "libisofs", "libisoburn"})
        lines << libraryLine(facts.libraryVersions, QLatin1String(library));
    const QString ffmpeg = firstLine(facts.ffmpegVersion);
    // "ffmpeg version 5.1.6-0+deb12u1 Copyright (c) ...": the part before the copyright.
    const qsizetype copyright = ffmpeg.indexOf(QLatin1String(" Copyright"));
    lines << (ffmpeg.startsWith(QLatin1String("ffmpeg version")) ? ffmpeg.left(copyright).trimmed()
                                                                 : QStringLiteral("ffmpeg unknown"));
    lines << QStringLiteral("Qt %1").arg(facts.qtVersion.isEmpty() ? QStringLiteral("unknown") : facts.qtVersion);
    return {QStringLiteral("Tarnovix %1").arg(facts.version), lines.join(QLatin1Char('\n'))};
}
