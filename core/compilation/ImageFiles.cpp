#include "core/compilation/ImageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

const QStringList imageExtensions = {QStringLiteral("iso"), QStringLiteral("img"), QStringLiteral("cue")};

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
    const QStringList candidates = {name + QStringLiteral(".sha256"),
                                    image.completeBaseName() + QStringLiteral(".sha256"), QStringLiteral("SHA256SUMS")};
    for (const QString& candidate : candidates) {
        const QStringList lines = linesOf(folder.filePath(candidate));
        // A file of the image's own name may hold the sum alone; SHA256SUMS names each file.
        const bool ownFile = candidate != QLatin1String("SHA256SUMS");
        for (const QString& line : lines) {
            QString named;
            const std::optional<QString> sum = sumLine(line, &named);
            if (!sum)
                continue;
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
QString tr(const char* text) { return QCoreApplication::translate("CueSheetCheck", text); }

// The words of a line; a quoted value keeps its spaces.
QStringList wordsOf(const QString& line)
{
    static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"?|(\\S+)"));
    QStringList words;
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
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
        if (words.size() >= 2 && words.first().compare(QLatin1String("FILE"), Qt::CaseInsensitive) == 0)
            return QDir::cleanPath(QFileInfo(cuePath).dir().filePath(words[1]));
    }
    return {};
}

CueSheetCheck checkCueSheet(const QString& cuePath)
{
    CueSheetCheck check;
    QFile file(cuePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20)) {
        check.problem = tr("The CUE sheet %1 cannot be read.").arg(QFileInfo(cuePath).fileName());
        return check;
    }
    QString binName;
    int audio = 0;
    int data = 0;
    quint64 sectorBytes = 2352;
    quint64 lastStart = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines) {
        const QStringList words = wordsOf(line);
        if (words.isEmpty())
            continue;
        const QString keyword = words.first().toUpper();
        if (keyword == QLatin1String("FILE")) {
            if (!binName.isEmpty()) {
                check.problem = tr("The CUE sheet names more than one file; it is burnt from one file only.");
                return check;
            }
            if (words.size() != 3 || words[2].compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0) {
                check.problem = tr("The CUE sheet's file is not a BINARY file of whole sectors.");
                return check;
            }
            binName = words[1];
        } else if (keyword == QLatin1String("TRACK") && words.size() == 3) {
            const QString mode = words[2].toUpper();
            if (mode == QLatin1String("AUDIO")) {
                ++audio;
            } else if (mode == QLatin1String("MODE1/2048") || mode == QLatin1String("MODE1/2352")) {
                ++data;
                sectorBytes = mode.endsWith(QLatin1String("2048")) ? 2048 : 2352;
            } else {
                check.problem = tr("Track %1 is %2; the tracks burnt are AUDIO, MODE1/2048 and MODE1/2352.")
                                    .arg(words[1], words[2]);
                return check;
            }
        } else if (keyword == QLatin1String("INDEX") && words.size() == 3 && words[1].toInt() == 1) {
            const QStringList msf = words[2].split(':');
            if (msf.size() == 3)
                lastStart = (msf[0].toULongLong() * 60 + msf[1].toULongLong()) * 75 + msf[2].toULongLong();
        }
    }
    if (audio + data == 0) {
        check.problem = tr("The CUE sheet lists no track.");
        return check;
    }
    if (data > 0 && (audio > 0 || data > 1)) {
        check.problem = tr("The CUE sheet mixes tracks: a disc is burnt with one data track or with audio tracks, "
                           "not both.");
        return check;
    }
    const QFileInfo bin(QFileInfo(cuePath).dir().filePath(binName));
    if (binName.isEmpty() || !bin.isFile()) {
        check.problem = tr("The file %1 that the CUE sheet names is not beside it.").arg(binName);
        return check;
    }
    const quint64 bytes = quint64(bin.size());
    if (bytes == 0 || bytes % sectorBytes != 0 || bytes / sectorBytes <= lastStart) {
        check.problem = tr("%1 holds %2 bytes, which is not a whole number of %3-byte sectors reaching the CUE "
                           "sheet's last track.")
                            .arg(bin.fileName())
                            .arg(bytes)
                            .arg(sectorBytes);
        return check;
    }
    check.data = data > 0;
    check.sectors = bytes / sectorBytes;
    check.bytes = bytes;
    return check;
}
