#pragma once
// The drive and image utilities' progress lines on standard error:
//   progress phase=writing percent=42.1 done=1980000000 total=4700000000 rate=11100000 speed=8.0 buffer=97
// Only "progress" and phase= are always there; the README's section on the utilities lists
// the fields. Unknown fields are passed over, so the utilities may add some.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

struct ProgressLine {
    QString phase;  // starting, writing, closing, erasing, formatting, reading, verifying, building
    std::optional<double> percent;
    qint64 done = -1;
    qint64 total = -1;
    std::optional<double> bytesPerSecond;
    std::optional<double> speedX;
    std::optional<int> bufferFill;

    bool measured() const { return percent.has_value(); }
};

// One line without its end of line; nothing for any other line, or one whose figures are not
// numbers.
std::optional<ProgressLine> parseProgressLine(QStringView line);

// The name a window shows for a utility's phase word: "Writing", "Closing the disc", ...
QString phaseTitle(const QString& phase);

// Splits a child's standard error as it arrives, in pieces that may cut lines anywhere, into
// progress lines and the other lines (kept for a failure box).
class ProgressLineReader {
public:
    struct Arrival {
        QList<ProgressLine> progress;
        QStringList otherLines;
    };
    Arrival feed(const QByteArray& bytes);
    // Whatever is left without an end of line, at the child's end.
    Arrival finish();

private:
    Arrival take(bool all);
    QByteArray m_pending;
};
