#include "core/jobs/ConvertingJob.h"

#include "core/compilation/MediaFiles.h"
#include "core/compilation/PathBytes.h"
#include "core/tools/CommandLines.h"

#include <QFile>
#include <QSet>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace {

// The output file's name: the source's last component without its extension. A name already
// used in this job gets a number, "Base 1", "Base 2", ..., so that no file overwrites another.
QString uniqueBase(const QString& sourcePath, QSet<QString>& used)
{
    const QString name = sourcePath.mid(sourcePath.lastIndexOf('/') + 1);
    const QString extension = extensionOfName(name);
    const QString base = extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
    QString candidate = base;
    for (qint64 k = 1; used.contains(candidate); ++k)
        candidate = QStringLiteral("%1 %2").arg(base).arg(k);
    used.insert(candidate);
    return candidate;
}

// The drive utility writes an audio folder's tracks in the order the files were written. Two
// files finished within one tick of the file system's clock would look simultaneous, so each
// output is given its list position as a time of its own.
void stampListPosition(const QString& path, const struct timespec& jobStart, qsizetype position)
{
    struct timespec t = jobStart;
    t.tv_sec += time_t(position);
    const struct timespec times[2] = {t, t};
    ::utimensat(AT_FDCWD, bytesOfPath(path).constData(), times, 0);
}

}  // namespace

ConvertingJob::ConvertingJob(QString what, JobDrive drive, BurnChoices choices, QList<MediaFile> files, QString folder,
                             QString ffmpegPath, QObject* parent)
    : BurnJob(std::move(what), std::move(drive), std::move(choices), parent), m_files(std::move(files)),
      m_folder(std::move(folder)), m_ffmpeg(std::move(ffmpegPath))
{
}

int ConvertingJob::conversionsAtOnce() const { return std::max(1, QThread::idealThreadCount()); }

void ConvertingJob::addPreparation()
{
    QSet<QString> used;
    QList<Conversion> conversions;
    // Outputs made under a plain name, and the name of its source's bytes each then takes.
    QList<std::pair<QString, QString>> renames;
    for (const MediaFile& f : std::as_const(m_files)) {
        const QString extension = outputExtension(f);
        QString out = m_folder + "/" + uniqueBase(f.filePath, used) + "." + extension;
        if (hasForeignBytes(out)) {
            const QString plain =
                m_folder + "/" + uniqueBase(QStringLiteral("Track.%1").arg(extension), used) + "." + extension;
            if (outputNamesGoOnTheDisc())
                renames.append({plain, out});
            out = plain;
        }
        // The converter is handed a path it can take, whatever the name's bytes.
        MediaFile given = f;
        given.filePath = pathForPrograms(f.filePath);
        conversions << Conversion{f.filePath, out, f.fileName, quint64(std::max<qint64>(0, f.durationSeconds)),
                                  conversionCommand(given, out)};
    }
    m_conversions = conversions;
    struct timespec jobStart;
    ::clock_gettime(CLOCK_REALTIME, &jobStart);
    Step converting;
    converting.conversions = [conversions] { return conversions; };
    converting.atOnce = conversionsAtOnce();
    addStep(std::move(converting));
    addCall([this, renames, jobStart] {
        QList<Conversion> stamped = m_conversions;
        for (const auto& [plain, named] : renames) {
            if (::rename(QFile::encodeName(plain).constData(), bytesOfPath(named).constData()) != 0)
                continue;
            for (Conversion& c : stamped)
                if (c.output == plain)
                    c.output = named;
        }
        m_conversions = stamped;
        for (qsizetype i = 0; i < stamped.size(); ++i)
            stampListPosition(stamped[i].output, jobStart, i);
    });
}
