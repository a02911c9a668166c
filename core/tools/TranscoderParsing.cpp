#include "core/tools/TranscoderParsing.h"

#include "core/settings/IntegerValue.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"

#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace {

// The name as ffmpeg's log prints it: control characters other than backspace to carriage
// return become '?'.
QString asLogged(const QString& name)
{
    QString logged = name;
    for (QChar& c : logged)
        if (c.unicode() < 0x08 || (c.unicode() > 0x0D && c.unicode() < 0x20))
            c = u'?';
    return logged;
}

// Where the input's header ", from '<name>':\n" starts, and its length.
std::optional<std::pair<qsizetype, qsizetype>> inputHeaderOfProbe(const QString& probeOutput, const QString& inputPath)
{
    const QString header = QStringLiteral(", from '") + asLogged(inputPath) + QStringLiteral("':\n");
    const qsizetype headerAt = probeOutput.indexOf(header, 0, Qt::CaseSensitive);
    if (headerAt < 0)
        return std::nullopt;
    return std::pair{headerAt, header.size()};
}

}  // namespace

std::optional<QStringView> inputReportOfProbe(const QString& probeOutput, const QString& inputPath)
{
    const auto header = inputHeaderOfProbe(probeOutput, inputPath);
    if (!header)
        return std::nullopt;
    return QStringView(probeOutput).mid(header->first + header->second);
}

namespace {

// The input's line is indented by two blanks; metadata lines by four or more.
const QString durationLinePrefix = QStringLiteral("  Duration:");
constexpr qsizetype durationTextLength = 11;

// What follows "  Duration:" on the input's first such line; nothing when there is none.
std::optional<QStringView> durationLineOfProbe(const QString& probeOutput, const QString& inputPath)
{
    const std::optional<QStringView> report = inputReportOfProbe(probeOutput, inputPath);
    if (!report)
        return std::nullopt;
    for (const QStringView line : report->split(u'\n'))
        if (line.startsWith(durationLinePrefix))
            return line.mid(durationLinePrefix.size());
    return std::nullopt;
}

}  // namespace

QString durationTextFromProbe(const QString& probeOutput, const QString& inputPath)
{
    const std::optional<QStringView> line = durationLineOfProbe(probeOutput, inputPath);
    if (!line)
        return {};
    const QStringView text = line->left(durationTextLength);
    if (text.size() < durationTextLength || text.startsWith(u" N/A"))
        return {};
    return text.toString();
}

std::optional<qint64> durationMillisecondsFromProbe(const QString& probeOutput, const QString& inputPath)
{
    if (durationTextFromProbe(probeOutput, inputPath).isEmpty())
        return std::nullopt;
    // hh:mm:ss, then the fraction's digits up to the comma.
    static const QRegularExpression hms(QStringLiteral("^(\\d{1,9}):(\\d{1,2}):(\\d{1,2})(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = hms.match(durationLineOfProbe(probeOutput, inputPath)->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The fraction, to the nearest millisecond: its first four digits are enough for that.
    const qint64 tenThousandths = m.captured(4).left(4).leftJustified(4, u'0').toLongLong();
    const qint64 seconds =
        (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong();
    return seconds * 1000 + (tenThousandths + 5) / 10;
}

namespace {

// "25", "29.97", "1k" (ffmpeg's thousands) as a number.
double rateValue(const QRegularExpressionMatch& m)
{
    return m.captured(1).toDouble() * (m.captured(2).isEmpty() ? 1.0 : 1000.0);
}

}  // namespace

std::optional<VideoPicture> videoPictureFromProbe(const QString& probeOutput, const QString& inputPath)
{
    const auto header = inputHeaderOfProbe(probeOutput, inputPath);
    if (!header)
        return std::nullopt;
    static const QRegularExpression codec(QStringLiteral("^  Stream #[^:]+:[^:]*: Video: ([^ ,]+)"));
    static const QRegularExpression size(QStringLiteral(", (\\d+)x(\\d+)(?=[ ,]|$)"));
    static const QRegularExpression aspect(QStringLiteral("DAR (\\d+):(\\d+)\\]"));
    static const QRegularExpression fps(QStringLiteral(", (\\d+(?:\\.\\d+)?)(k?) fps"));
    static const QRegularExpression tbr(QStringLiteral(", (\\d+(?:\\.\\d+)?)(k?) tbr"));
    const QStringView report = QStringView(probeOutput).mid(header->first + header->second);
    for (const QStringView view : report.split(u'\n')) {
        const QString line = view.toString();
        const QRegularExpressionMatch c = codec.match(line);
        if (!c.hasMatch() || line.contains(QLatin1String("(attached pic)")))
            continue;
        VideoPicture p;
        p.codec = c.captured(1);
        // The format is what the header's line holds between "Input #0, " and the header.
        const qsizetype headerAt = header->first;
        const qsizetype lineStart = headerAt > 0 ? probeOutput.lastIndexOf(u'\n', headerAt - 1) + 1 : 0;
        static const QString inputWord = QStringLiteral("Input #0, ");
        if (QStringView(probeOutput).mid(lineStart, headerAt - lineStart).startsWith(inputWord))
            p.container = probeOutput.mid(lineStart + inputWord.size(), headerAt - lineStart - inputWord.size());
        const qsizetype afterCodec = c.capturedEnd();
        if (const QRegularExpressionMatch m = size.match(line, afterCodec); m.hasMatch()) {
            p.width = m.captured(1).toInt();
            p.height = m.captured(2).toInt();
        }
        if (const QRegularExpressionMatch m = aspect.match(line, afterCodec); m.hasMatch()) {
            p.aspectWidth = m.captured(1).toInt();
            p.aspectHeight = m.captured(2).toInt();
        }
        if (const QRegularExpressionMatch m = fps.match(line, afterCodec); m.hasMatch())
            p.framesPerSecond = rateValue(m);
        else if (const QRegularExpressionMatch t = tbr.match(line, afterCodec); t.hasMatch())
            p.framesPerSecond = rateValue(t);
        return p;
    }
    return std::nullopt;
}

namespace {

quint64 secondsFromPairs(const QString& text, qsizetype hours, qsizetype minutes, qsizetype seconds)
{
    // mid() gives what exists of each pair, so a short text reads its missing pairs as 0.
    const QStringView view(text);
    const qint64 total = integerValue(view.mid(hours, 2)) * 3600 + integerValue(view.mid(minutes, 2)) * 60 +
                         integerValue(view.mid(seconds, 2));
    return total < 0 ? 0 : quint64(total);
}

}  // namespace

quint64 secondsFromDurationText(const QString& durationText) { return secondsFromPairs(durationText, 1, 4, 7); }

quint64 secondsFromPositionText(const QString& positionText) { return secondsFromPairs(positionText, 0, 3, 6); }

std::optional<QString> lastCompletePositionText(const QString& arrival)
{
    static const QString marker = QStringLiteral("time=");
    // "time=" and the 8 characters of hh:mm:ss.
    constexpr qsizetype markLength = 13;
    const qsizetype length = arrival.size();

    qsizetype chosen = arrival.indexOf(marker, 0, Qt::CaseSensitive);
    if (chosen < 0 || chosen + markLength > length)
        return std::nullopt;
    for (;;) {
        const qsizetype from = chosen + markLength;
        if (from >= length)
            break;
        const qsizetype next = arrival.indexOf(marker, from, Qt::CaseInsensitive);
        if (next < 0 || next + markLength > length)
            break;
        chosen = next;
    }
    return arrival.mid(chosen + marker.size(), 8);
}

float progressPercent(quint64 elapsedSeconds, quint64 durationSeconds)
{
    if (durationSeconds == 0)
        return 0.0f;
    const float elapsed = float(elapsedSeconds);
    const float duration = float(durationSeconds);
    return elapsed * 100.0f / duration;
}

std::optional<float> progressOfArrival(const QString& arrival, quint64 durationSeconds)
{
    const std::optional<QString> position = lastCompletePositionText(arrival);
    if (!position)
        return std::nullopt;
    return progressPercent(secondsFromPositionText(*position), durationSeconds);
}

QString probeMediaFile(const QString& ffmpegPath, const QString& filePath)
{
    if (ffmpegPath.isEmpty())
        return {};
    return ToolRunner::query(Transcoder::probe(ffmpegPath, filePath));
}

namespace {

// Where the header of input number index begins at the start of a line, at or after from, and
// where it ends; nothing when it is not there.
std::optional<std::pair<qsizetype, qsizetype>> inputHeaderAt(const QString& text, int index, const QString& inputPath,
                                                             qsizetype from)
{
    const QString head = QStringLiteral("Input #%1, ").arg(index);
    const QString tail = QStringLiteral(", from '") + asLogged(inputPath) + QStringLiteral("':\n");
    for (qsizetype at = text.indexOf(head, from); at >= 0; at = text.indexOf(head, at + 1)) {
        if (at > 0 && text[at - 1] != u'\n')
            continue;
        // The format's name sits between the two, on the same line.
        const qsizetype tailAt = text.indexOf(tail, at + head.size());
        if (tailAt >= 0 && text.indexOf(u'\n', at + head.size()) >= tailAt)
            return std::pair{at, tailAt + tail.size()};
    }
    return std::nullopt;
}

}  // namespace

namespace {

// The headers of the inputs in a probe's text, found in their order; more are looked for as
// more of the text comes.
struct InputHeaders {
    const QStringList& paths;
    QList<std::pair<qsizetype, qsizetype>> found;

    void findIn(const QString& text)
    {
        qsizetype from = found.isEmpty() ? 0 : found.last().second;
        while (found.size() < paths.size()) {
            const auto header = inputHeaderAt(text, int(found.size()), paths[found.size()], from);
            if (!header)
                return;
            found << *header;
            from = header->second;
        }
    }

    // Input i's part of the text, up to the next header or to end, as a probe of it alone
    // writes it: "Input #12" becomes "Input #0", and the streams are numbered as the first
    // input's ("Stream #12:1" is "Stream #0:1").
    QString partOf(const QString& text, qsizetype i, qsizetype end) const
    {
        const qsizetype start = found[i].first;
        if (i == 0)
            return text.mid(start, end - start);
        static const QString inputWord = QStringLiteral("Input #");
        static const QString streamWord = QStringLiteral("\n  Stream #");
        const QString number = QString::number(i);
        const qsizetype numberEnd = start + inputWord.size() + number.size();
        QString part = inputWord + u'0' + text.mid(numberEnd, end - numberEnd);
        // Where the header ends in the part: its report begins there.
        const qsizetype headerEnd = found[i].second - start - number.size() + 1;
        const QString own = streamWord + number + u':';
        const QString first = streamWord + QStringLiteral("0:");
        for (qsizetype at = part.indexOf(own, headerEnd - 1); at >= 0; at = part.indexOf(own, at + first.size()))
            part.replace(at, own.size(), first);
        return part;
    }
};

}  // namespace

QList<std::optional<QString>> probeMediaFiles(const QString& ffmpegPath, const QStringList& filePaths, bool* answered,
                                              const ProbedPart& probed)
{
    QList<std::optional<QString>> parts(filePaths.size());
    if (answered)
        *answered = false;
    if (ffmpegPath.isEmpty() || filePaths.isEmpty())
        return parts;
    // A report is whole once the next input's header has come: the transcoder reads its
    // inputs one after another and reports each as soon as it has read it.
    InputHeaders headers{filePaths, {}};
    const auto handOn = [&](const QString& text, qsizetype complete) {
        for (qsizetype i = 0; i < complete; ++i) {
            if (parts[i])
                continue;
            parts[i] = headers.partOf(text, i, i + 1 < headers.found.size() ? headers.found[i + 1].first : text.size());
            if (probed)
                probed(i, *parts[i]);
        }
    };
    ToolRunner::OutputWatcher watcher;
    if (probed)
        watcher = [&](const QByteArray& soFar) {
            const QString text = QString::fromUtf8(soFar);
            headers.findIn(text);
            handOn(text, headers.found.size() - 1);
        };
    const QueryAnswer answer = ToolRunner::ask(Transcoder::probe(ffmpegPath, filePaths), watcher);
    if (answered)
        *answered = answer.started && !answer.timedOut;
    headers.findIn(answer.text);
    // The last report found is whole only when the transcoder ended by itself: one that was
    // killed, or ended by a signal, may have stopped within it.
    const bool endedItself = answer.started && !answer.timedOut && answer.exitCode >= 0;
    handOn(answer.text, endedItself ? headers.found.size() : headers.found.size() - 1);
    return parts;
}

QStringList transcoderErrorLines(const QStringList& lines)
{
    static const QLatin1String heads[] = {QLatin1String("ffmpeg version "), QLatin1String("Input #"),
                                          QLatin1String("Output #"),        QLatin1String("Stream mapping:"),
                                          QLatin1String("Press [q]"),       QLatin1String("size="),
                                          QLatin1String("frame="),          QLatin1String("video:")};
    QStringList kept;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.front().isSpace())
            continue;
        if (std::any_of(std::begin(heads), std::end(heads), [&line](QLatin1String h) { return line.startsWith(h); }))
            continue;
        kept << line;
    }
    return kept;
}
