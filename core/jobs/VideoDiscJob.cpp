/*
 * Converts the listed video files and prepares them for burning in one of two layouts. For a data
 * disc the base job's preparation is enough, and the folder is burnt as it stands. For DVD-Video
 * three more steps follow the conversions: the titles' list is written, the titles are authored
 * into the DVD folder, and an image is made of that folder and burnt. Each step removes what the
 * one before left once it is no longer needed, and m_authored records whether the DVD folder is
 * this job's to delete.
 */
#include "core/jobs/VideoDiscJob.h"

#include "core/tools/CommandLines.h"
#include "core/tools/DvdAuthoring.h"

#include <QDir>
#include <QFile>

VideoDiscJob::VideoDiscJob(QString what, JobDrive drive, BurnChoices choices, QList<MediaFile> files, QString folder,
                           QString ffmpegPath, VideoSettings video, Layout layout, QObject* parent)
    : ConvertingJob(std::move(what), std::move(drive), std::move(choices), std::move(files), std::move(folder),
                    std::move(ffmpegPath), parent),
      m_video(video), m_layout(layout)
{
}

bool VideoDiscJob::copiedAsItIs(const MediaFile& file) const
{
    // A file without an extension is converted even if its picture would do, because its own
    // extension would have to name the copy.
    return m_layout == Layout::DataDisc && !file.fileExtension.isEmpty() &&
           VideoFormats::blurayTakesAsItIs(file.picture);
}

QString VideoDiscJob::outputExtension(const MediaFile& file) const
{
    return copiedAsItIs(file) ? file.fileExtension : QStringLiteral("mpg");
}

ToolCommand VideoDiscJob::conversionCommand(const MediaFile& file, const QString& out) const
{
    if (m_layout == Layout::DvdVideo)
        return Transcoder::toDvdMpeg2(ffmpegPath(), file.filePath, out, m_video,
                                      VideoFormats::dvdPictureOf(file.picture, ntsc()));
    // The same test chose the extension in outputExtension(), so a copy keeps its own and a
    // converted file gets "mpg".
    if (copiedAsItIs(file))
        return copyFile(file.filePath, out);
    return Transcoder::toBlurayMpeg2(ffmpegPath(), file.filePath, out,
                                     VideoFormats::blurayPictureOf(file.picture, ntsc()), m_video.sound);
}

void VideoDiscJob::addPreparation()
{
    ConvertingJob::addPreparation();
    if (m_layout == Layout::DataDisc)
        return;
    // Comes after the base's steps because the list names the converted files. The result is
    // dropped here, as writeTitles() reports its own failure through fail().
    addCall([this] { writeTitles(); });
    // The busy window shows a step that says nothing of its share by its name alone.
    addTool(
        [this] {
            return Tool{DvdAuthoring::authorTitles(titlesPath(), dvdFolder()),
                        tr("The %1 could not be authored.").arg(what()),
                        false,
                        QString(),
                        QStringLiteral("authoring"),
                        DvdAuthoring::authoringProgressOf,
                        true};
        },
        [this](const QString&) {
            // The titles are in the VOBs now; the program streams would only take the room twice.
            for (const Conversion& c : conversions())
                QFile::remove(c.output);
            QFile::remove(titlesPath());
            // Listed before the next step starts, so an image left half made is on the list as
            // well.
            m_madeFiles << imagePath();
        });
    addTool(
        [this] {
            return Tool{
                DvdAuthoring::makeImage(imagePath(), dvdFolder(), DvdAuthoring::volumeId(choices().discName, folder())),
                tr("The image of the %1 could not be made.").arg(what()),
                false,
                QString(),
                QStringLiteral("building"),
                DvdAuthoring::imageProgressOf,
                true};
        },
        [this](const QString&) {
            QDir(dvdFolder()).removeRecursively();  // the image holds it now
        });
}

bool VideoDiscJob::writeTitles()
{
    QList<DvdAuthoring::Title> titles;
    // Conversions and files are matched by index, so both lists must keep the same order and
    // length. The aspect comes from the same dvdPictureOf() call that shaped the conversion.
    for (qsizetype i = 0; i < conversions().size(); ++i)
        titles << DvdAuthoring::Title{conversions()[i].output, conversions()[i].seconds,
                                      VideoFormats::dvdPictureOf(files()[i].picture, ntsc()).aspect};
    const QString xmlPath = titlesPath();
    m_madeFiles << xmlPath;
    QFile xml(xmlPath);
    const QByteArray text = DvdAuthoring::titlesXml(titles, ntsc());
    // The flush brings out errors that buffering would hide, such as a full disk, before the
    // authoring reads the file.
    if (!xml.open(QIODevice::WriteOnly) || xml.write(text) != text.size() || !xml.flush()) {
        fail(tr("The %1 could not be authored.").arg(what()),
             xmlPath + "\n\n" + xml.errorString() + "\n\n" + tr("Nothing was burnt."));
        return false;
    }
    xml.close();
    // dvdauthor adds to a VIDEO_TS it finds; this one holds only this job's titles.
    QDir(dvdFolder()).removeRecursively();
    // Set before the authoring runs, so that a folder left by a failed authoring is removed too.
    m_authored = true;
    return true;
}

ToolCommand VideoDiscJob::writeCommand(const QString& checksums) const
{
    if (m_layout == Layout::DvdVideo)
        return ImageUtility::burnImage(imagePath(), drive().number, writeOptionsOf(choices(), checksums));
    return DriveUtility::burnFolder(folder(), drive().number, writeOptionsOf(choices(), checksums));
}

ToolCommand VideoDiscJob::verifyCommand(const QString& checksums) const
{
    return DriveUtility::verify(checksums, drive().number);
}

void VideoDiscJob::removeWhatWasMade()
{
    ConvertingJob::removeWhatWasMade();
    // With an empty folder() the path would be "/DVD" at the root of the file system, so nothing
    // is removed then.
    if (m_authored && !folder().isEmpty())
        QDir(dvdFolder()).removeRecursively();
    m_authored = false;
}
