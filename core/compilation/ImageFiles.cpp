/*
 * Recognises disc images, finds the SHA-256 sum that belongs to one, and checks a CUE sheet before
 * a burn. Sums are looked for in files beside the image, line by line, with the same pattern that
 * reads a pasted sum. CUE lines are split into words by one helper, used both for finding the
 * sheet's first file and for the full check. That check first gathers files and tracks, then
 * measures the files on disk against them.
 */
#include "core/compilation/ImageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

const QStringList imageExtensions = {QStringLiteral("iso"), QStringLiteral("img"), QStringLiteral("cue")};

// The path must be an existing file, so a folder called "disc.iso" does not pass. isCueSheet, by
// contrast, looks at the name alone.
bool isImageFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && imageExtensions.contains(info.suffix(), Qt::CaseInsensitive);
}

bool isCueSheet(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0;
}

namespace {
// "<sum>", "<sum>  name", "<sum> *name"; the name is returned in name.
std::optional<QString> sumLine(const QString& line, QString* name)
{
    // Exactly 64 digits must be followed by white space or the end, so a longer run of digits does
    // not match. The name is captured without trailing white space, which also drops the carriage
    // return that splitting at line feeds leaves in files with CRLF endings.
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(?:\\s+\\*?(.*?))?\\s*$"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    if (name)
        *name = m.captured(2);
    return m.captured(1).toLower();
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    // A sums file is a few lines; a large one is something else.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}
}  // namespace

std::optional<QString> parseSha256Text(const QString& text) { return sumLine(text, nullptr); }

std::optional<QString> sha256BesideImage(const QString& imagePath, QString* fromFile)
{
    const QFileInfo image(imagePath);
    const QDir folder = image.dir();
    const QString name = image.fileName();
    // For "a.b.iso" these are "a.b.iso.sha256", "a.b.sha256" and "SHA256SUMS". The order is the
    // precedence: the first line that fits ends the search, and a file that cannot be read yields
    // no lines.
    const QStringList candidates = {name + QStringLiteral(".sha256"),
                                    image.completeBaseName() + QStringLiteral(".sha256"), QStringLiteral("SHA256SUMS")};
    for (const QString& candidate : candidates) {
        const QStringList lines = linesOf(folder.filePath(candidate));
        // A file of the image's own name may hold the sum alone; SHA256SUMS names each file.
        const bool ownFile = candidate != QLatin1String("SHA256SUMS");
        for (const QString& line : lines) {
            QString named;
            std::optional<QString> sum = sumLine(line, &named);
            if (!sum)
                continue;
            // The last test accepts a name listed with a folder, such as "./image.iso". Names are
            // compared with their case, and a bare sum counts only in a file named after the
            // image.
            if ((ownFile && named.isEmpty()) || named == name || QFileInfo(named).fileName() == name) {
                if (fromFile)
                    *fromFile = candidate;
                return sum;
            }
        }
    }
    return std::nullopt;
}

namespace {

// The words of a line; a quoted value keeps its spaces.
QStringList wordsOf(const QString& line)
{
    // FILE "my disc.bin" BINARY gives three words. The closing quote is optional, so an unclosed
    // value runs to the end of the line.
    static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"?|(\\S+)"));
    QStringList words;
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The start of the group, not its text, tells whether a quoted value matched, so an empty
        // pair of quotes still counts as an empty word.
        words << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
    }
    return words;
}
}  // namespace

QString fileOfCueSheet(const QString& cuePath)
{
    QFile file(cuePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
        return {};
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList words = wordsOf(line);
        // The name is resolved against the sheet's folder, not the working directory; an absolute
        // name stays as it is. The file type is not looked at here.
        if (words.size() >= 2 && words.first().compare(QLatin1String("FILE"), Qt::CaseInsensitive) == 0)
            return QDir::cleanPath(QFileInfo(cuePath).dir().filePath(words[1]));
    }
    return {};
}

// Stops at the first problem and returns it. The figures and flags are filled in only at the end,
// so they mean something only while problem is empty.
CueSheetCheck checkCueSheet(const QString& cuePath)
{
    CueSheetCheck check;
    QFile file(cuePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20)) {
        check.problem = QCoreApplication::translate("CueSheetCheck", "The CUE sheet %1 cannot be read.")
                            .arg(QFileInfo(cuePath).fileName());
        return check;
    }
    // Each FILE's tracks, with their starts in sectors from the file's start and their sectors' bytes.
    struct Track {
        quint64 start = 0;
        quint64 sectorBytes = 2352;
    };
    struct File {
        QString name;
        QList<Track> tracks;
    };
    QList<File> files;
    int audio = 0;
    int data = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines) {
        const QStringList words = wordsOf(line);
        if (words.isEmpty())
            continue;
        const QString keyword = words.first().toUpper();
        if (keyword == QLatin1String("FILE")) {
            // Exactly three words are required, so a name with spaces must be quoted; unquoted, it
            // would split into more words and be refused.
            if (words.size() != 3 || words[2].compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0) {
                check.problem = QCoreApplication::translate(
                    "CueSheetCheck", "The CUE sheet's file is not a BINARY file of whole sectors.");
                return check;
            }
            files.append({words[1], {}});
        } else if (keyword == QLatin1String("TRACK") && words.size() == 3 && !files.isEmpty()) {
            const QString mode = words[2].toUpper();
            Track track;
            if (mode == QLatin1String("AUDIO")) {
                ++audio;
            } else if (mode == QLatin1String("MODE1/2048") || mode == QLatin1String("MODE1/2352")) {
                // A data track is the first track; audio tracks may follow it (a mixed-mode CD).
                if (audio + data > 0) {
                    check.problem =
                        QCoreApplication::translate(
                            "CueSheetCheck", "Track %1 is %2: a disc is burnt with one data track, as its first track, "
                                             "and audio tracks after it.")
                            .arg(words[1], words[2]);
                    return check;
                }
                // Reached only when no track came before, counted over all files of the sheet, so
                // data never exceeds 1.
                ++data;
                track.sectorBytes = mode.endsWith(QLatin1String("2048")) ? 2048 : 2352;
            } else {
                check.problem =
                    QCoreApplication::translate(
                        "CueSheetCheck", "Track %1 is %2; the tracks burnt are AUDIO, MODE1/2048 and MODE1/2352.")
                        .arg(words[1], words[2]);
                return check;
            }
            files.last().tracks.append(track);
        } else if (keyword == QLatin1String("INDEX") && words.size() == 3 && words[1].toInt() == 1 &&
                   !files.isEmpty() && !files.last().tracks.isEmpty()) {
            // Only INDEX 01 sets a start; the sectors from an INDEX 00 up to it therefore count
            // with the track before. Minutes, seconds and frames become sectors at 75 a second:
            // 03:20:15 is (3 * 60 + 20) * 75 + 15 = 15015.
            const QStringList msf = words[2].split(':');
            if (msf.size() == 3)
                files.last().tracks.last().start =
                    (msf[0].toULongLong() * 60 + msf[1].toULongLong()) * 75 + msf[2].toULongLong();
        }
    }
    if (audio + data == 0) {
        check.problem = QCoreApplication::translate("CueSheetCheck", "The CUE sheet lists no track.");
        return check;
    }
    quint64 sectors = 0;
    quint64 bytes = 0;
    for (const File& named : files) {
        const QFileInfo bin(QFileInfo(cuePath).dir().filePath(named.name));
        if (named.name.isEmpty() || !bin.isFile()) {
            check.problem =
                QCoreApplication::translate("CueSheetCheck", "The file %1 that the CUE sheet names is not beside it.")
                    .arg(named.name);
            return check;
        }
        // The tracks before the last take the sectors up to the next one's start; the last, the
        // rest of the file, a whole number of its sectors.
        const quint64 size = quint64(bin.size());
        // Bytes taken by the tracks before the last. A 2048-byte data track at 00:00:00 and an
        // audio track at 00:10:00 give 750 sectors, so at is 1536000. In a file of 3300000 bytes
        // the remaining 1764000 are 750 sectors of 2352, which makes 1500 in all.
        quint64 at = 0;
        for (qsizetype i = 0; i + 1 < named.tracks.size(); ++i) {
            // The values are unsigned: a next start that is not later counts as 0 sectors, where a
            // plain subtraction would wrap to a huge number.
            const quint64 n = named.tracks[i + 1].start > named.tracks[i].start
                                  ? named.tracks[i + 1].start - named.tracks[i].start
                                  : 0;
            at += n * named.tracks[i].sectorBytes;
            sectors += n;
        }
        // A file without tracks is refused just below; the 2352 then only fills in the message.
        const quint64 sectorBytes = named.tracks.isEmpty() ? 2352 : named.tracks.last().sectorBytes;
        // The size test comes before the subtraction, which would wrap if the file ended before
        // the last track. It also means that the last track has at least one byte left.
        if (named.tracks.isEmpty() || size <= at || (size - at) % sectorBytes != 0) {
            check.problem = QCoreApplication::translate(
                                "CueSheetCheck",
                                "%1 holds %2 bytes, which is not a whole number of %3-byte sectors reaching the CUE "
                                "sheet's last track.")
                                .arg(bin.fileName())
                                .arg(size)
                                .arg(sectorBytes);
            return check;
        }
        sectors += (size - at) / sectorBytes;
        bytes += size;
    }
    check.data = data > 0;
    // Each audio track of a mixed disc adds 150 sectors, two seconds at 75 a second: 1500 sectors
    // with one audio track become 1650.
    check.mixed = data > 0 && audio > 0;
    // Written track at once, each audio track after a data track comes after two seconds of gap.
    check.sectors = sectors + (check.mixed ? quint64(audio) * 150 : 0);
    check.bytes = bytes;
    return check;
}
