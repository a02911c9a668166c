// The transcoder's text read at fixed positions: the duration probe and the progress marks,
// first from literal texts, then from what the real ffmpeg prints.

#include "core/settings/IntegerValue.h"
#include "support/TestHome.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"
#include "core/tools/TranscoderParsing.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <limits>

using namespace testsupport;

namespace {

// Picks the transcoder for the tests that run one. A copy in the build resources wins; otherwise
// the bare name is returned, which QProcess looks up through PATH.
QString ffmpegProgram()
{
    // With empty build resources this would be "/ffmpeg" at the root of the file system, so the
    // next line also asks whether the folder is known before it looks for the file.
    QString resource = buildResources() + "/ffmpeg";
    if (!buildResources().isEmpty() && QFileInfo::exists(resource))
        return resource;
    return QStringLiteral("ffmpeg");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once for each
// row. A column name must be the same in addColumn() and in QFETCH, or the fetch fails at run
// time.
class TranscoderParsingTest : public QObject {
    Q_OBJECT

private slots:
    void integerValueReading_data();
    void integerValueReading();
    void durationText_data();
    void durationText();
    void durationMilliseconds_data();
    void durationMilliseconds();
    void durationSeconds_data();
    void durationSeconds();
    void positionSeconds_data();
    void positionSeconds();
    void lastCompleteMark_data();
    void lastCompleteMark();
    void barValueOfArrival_data();
    void barValueOfArrival();
    void percentIsSinglePrecisionMultipliedFirst_data();
    void percentIsSinglePrecisionMultipliedFirst();

    // The tests from here on start ffmpeg and read what it prints, so they depend on the program
    // ffmpegProgram() finds and on the encoders built into it.
    void durationOfGeneratedFiles_data();
    void durationOfGeneratedFiles();
    void durationWithoutTranscoder();
    void pictureOfGeneratedFiles_data();
    void pictureOfGeneratedFiles();
    void progressMarksOfRealTranscode();
    void errorLinesOfRealFailures_data();
    void errorLinesOfRealFailures();
};

// The reading rule the rows fix: leading white space is skipped, one sign may follow, then digits
// count up to the first other character. Text without digits in that place gives 0, and values out
// of range stop at the nearest limit.
void TranscoderParsingTest::integerValueReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    QTest::newRow("two digits") << "42" << qint64(42);
    QTest::newRow("leading zero") << "07" << qint64(7);
    QTest::newRow("leading blank") << " 5" << qint64(5);
    QTest::newRow("tab and newline") << "\t\n 12" << qint64(12);
    QTest::newRow("minus") << "-3" << qint64(-3);
    QTest::newRow("plus") << "+4" << qint64(4);
    QTest::newRow("digits then letters") << "12ab" << qint64(12);
    // These are the two characters a fixed-position read gets from "N/A". That they read as 0 is
    // what lets an unknown time add up to 0 seconds instead of failing.
    QTest::newRow("letters") << "N/" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("sign alone") << "-" << qint64(0);
    // The blank ends the number before it has a digit, so the 5 is not reached: white space may
    // stand before a sign, not after it.
    QTest::newRow("blank after sign") << "- 5" << qint64(0);
    QTest::newRow("blank inside") << "1 2" << qint64(1);
    QTest::newRow("largest") << "9223372036854775807" << maxValue;
    // The value must stay at the limit. Plain 64-bit wrap-around would turn this number into the
    // smallest value instead.
    QTest::newRow("one past largest") << "9223372036854775808" << maxValue;
    QTest::newRow("far past largest") << "99999999999999999999999" << maxValue;
    QTest::newRow("smallest") << "-9223372036854775808" << minValue;
    QTest::newRow("one past smallest") << "-9223372036854775809" << minValue;
}

void TranscoderParsingTest::integerValueReading()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(integerValue(text), value);
}

// The expected text is the eleven characters after "Duration:", a leading blank included, from the
// first real length line after the header that names the path. An empty text means that no length
// was found.
void TranscoderParsingTest::durationText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<QString>("text");
    const QString path = "/music/song.mp3";
    const QString header = "Input #0, mp3, from '/music/song.mp3':\n";
    // The true length in the rows with misleading text is 1.04 s. The false lengths there are
    // hours long, so a wrong pick shows at once.
    const QString own = "  Duration: 00:00:01.04, start: 0.025057, bitrate: 66 kb/s\n"
                        "  Stream #0:0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\n"
                        "At least one output file must be specified\n";
    // Eleven characters reach only to the tenths: " 01:02:03.45" is cut to " 01:02:03.4".
    QTest::newRow("probe line") << path << header + "  Duration: 01:02:03.45, start: 0.000000, bitrate: 1411 kb/s\n"
                                << " 01:02:03.4";
    QTest::newRow("first of two") << path << header + "  Duration: 00:00:05.00, start\n  Duration: 00:09:09.00, start\n"
                                  << " 00:00:05.0";
    // The format list has commas of its own, so the header cannot be told by a single word between
    // the input number and "from".
    QTest::newRow("format names with commas")
        << "/v/clip.mp4"
        << "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/v/clip.mp4':\n  Duration: 00:00:02.00, start"
        << " 00:00:02.0";

    // What the file's name and its metadata hold is never taken for its length.
    QTest::newRow("name holds a duration")
        << "/m/Duration: 09:59:59.9.mp3"
        << "Input #0, mp3, from '/m/Duration: 09:59:59.9.mp3':\n" + own << " 00:00:01.0";
    // The line breaks in the name spread the header over three lines, and the middle one looks
    // just like a length line. The search has to begin after the whole quoted name, not after the
    // first line.
    QTest::newRow("name holds a duration line")
        << "/m/a\n  Duration: 07:00:00.00, start: 0.0\nb.mp3"
        << "Input #0, mp3, from '/m/a\n  Duration: 07:00:00.00, start: 0.0\nb.mp3':\n" + own << " 00:00:01.0";
    // The file could not be opened, so there is no "Input" header, only an error that repeats the
    // name. Without a header nothing may be taken as a length.
    QTest::newRow("name of a missing file holds a duration line")
        << "/m/a\n  Duration: 07:00:00.00, start: 0.0\nb.mp3"
        << "/m/a\n  Duration: 07:00:00.00, start: 0.0\nb.mp3: No such file or directory\n"
        << "";
    QTest::newRow("metadata value") << path
                                    << header + "  Metadata:\n    title           : Duration: 09:59:59.9\n" + own
                                    << " 00:00:01.0";
    // ffmpeg prints the further lines of a metadata value behind an empty label and a colon. The
    // marker is therefore not the first thing on the line, and that sets it apart from the real
    // one.
    QTest::newRow("metadata value on a continuation line")
        << path
        << header +
               "  Metadata:\n    comment         : line1\n"
               "                    :   Duration: 08:00:00.00, start: 0.000000, bitrate: 64 kb/s\n" +
               own
        << " 00:00:01.0";
    // The order counts: a length line ahead of the header does not belong to this input, even
    // though it is well formed.
    QTest::newRow("before the header") << path << "  Duration: 05:00:00.00, start: 0\n" + header + own << " 00:00:01.0";
    // The header shows "?" where the path has the control character, so comparing the two exactly
    // would miss the header. In the literal, the escape \x01 ends at the "z" because that is no
    // hexadecimal digit; a letter from a to f there would become part of it.
    QTest::newRow("control character in the name")
        << QString("/m/a\x01z.mp3") << "Input #0, mp3, from '/m/a?z.mp3':\n" + own << " 00:00:01.0";
    // The header has to name the probed path. A length under another file's header gives an empty
    // text.
    QTest::newRow("header of another file") << path << "Input #0, mp3, from '/music/other.mp3':\n" + own << "";

    // No length: N/A, too short, not there.
    QTest::newRow("not available") << path << header + "  Duration: N/A, bitrate: N/A\n"
                                   << "";
    // More than eleven characters follow the marker here, and the first eleven are " N/A, start".
    // Counting characters is not enough to turn this down; what they say has to be looked at too.
    QTest::newRow("not available with start") << path << header + "  Duration: N/A, start: 0.000000, bitrate: N/A\n"
                                              << "";
    // The text ends right after the eleventh character, which is still enough. The next row has
    // ten and gives nothing.
    QTest::newRow("exactly eleven after") << path << header + "  Duration: 00:00:07.1"
                                          << " 00:00:07.1";
    QTest::newRow("ten after") << path << header + "  Duration: 00:00:07."
                               << "";
    // Eleven characters do follow the marker, but they run over the line break into the stream
    // line. A length has to be complete on its own line.
    QTest::newRow("cut off") << path << header + "  Duration: 00:0\n  Stream #0:0: Audio: mp3, 44100 Hz"
                             << "";
    QTest::newRow("marker at the end") << path << header + "  Duration:"
                                       << "";
    QTest::newRow("header only") << path << header << "";
    QTest::newRow("no header") << "/tmp/x.txt"
                               << "/tmp/x.txt: Invalid data found when processing input\n"
                               << "";
    // The marker is matched with its capital letter, unlike the later searches for progress marks.
    QTest::newRow("lower case marker") << path << header + "  duration: 00:00:07.10, start"
                                       << "";
    QTest::newRow("empty") << path << ""
                           << "";
}

void TranscoderParsingTest::durationText()
{
    QFETCH(QString, path);
    QFETCH(QString, probeOutput);
    QFETCH(QString, text);
    QCOMPARE(durationTextFromProbe(probeOutput, path), text);
}

// The exact length, with the fraction ffmpeg prints; -1 where there is no length.
void TranscoderParsingTest::durationMilliseconds_data()
{
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<qint64>("milliseconds");
    const QString header = "Input #0, mp3, from '/music/song.mp3':\n";
    // 1 x 3600 + 2 x 60 + 3 is 3723 s, and .45 adds 450 ms. Both printed digits count here, while
    // the eleven-character text keeps only the first.
    QTest::newRow("hundredths") << header + "  Duration: 01:02:03.45, start: 0.000000, bitrate: 1411 kb/s\n"
                                << qint64(3723450);
    QTest::newRow("16.10 s") << header + "  Duration: 00:00:16.10, start" << qint64(16100);
    QTest::newRow("tenths only") << header + "  Duration: 00:00:07.1" << qint64(7100);
    // 1.0456 s is 1045.6 ms and goes up to 1046; cutting off the rest would give 1045.
    QTest::newRow("more digits, rounded") << header + "  Duration: 00:00:01.0456, start" << qint64(1046);
    QTest::newRow("the name's duration is not read")
        << "Input #0, mp3, from '/music/song.mp3':\n  Metadata:\n    title           : Duration: 09:59:59.9\n"
           "  Duration: 00:00:01.04, start: 0.025057\n"
        << qint64(1040);
    QTest::newRow("not available") << header + "  Duration: N/A, bitrate: N/A\n" << qint64(-1);
    QTest::newRow("no header") << "  Duration: 00:00:05.00, start\n" << qint64(-1);
}

void TranscoderParsingTest::durationMilliseconds()
{
    QFETCH(QString, probeOutput);
    QFETCH(qint64, milliseconds);
    // The path is fixed, so a row's header must name /music/song.mp3 to be accepted. A missing
    // length becomes -1, which no printed length can be, so one column serves both cases.
    QCOMPARE(durationMillisecondsFromProbe(probeOutput, "/music/song.mp3").value_or(-1), milliseconds);
}

// The text is read at fixed places: hours at characters 1 and 2, minutes at 4 and 5, seconds at 7
// and 8, counted from 0, where the leading blank stands.
void TranscoderParsingTest::durationSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("seconds");
    QTest::newRow("hours minutes seconds") << " 01:02:03.4" << quint64(3723);
    // The tenths are cut, not rounded: 59.9 s stays 59.
    QTest::newRow("fraction dropped") << " 00:00:59.9" << quint64(59);
    // Two digits for each field set the limit: 99 x 3600 + 59 x 60 + 59 = 359999.
    QTest::newRow("largest") << " 99:59:59.9" << quint64(359999);
    QTest::newRow("not available") << " N/A, start" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    // Fields past the end of the text count as 0, so two hours alone give 2 x 3600.
    QTest::newRow("hours only") << " 02" << quint64(7200);
    QTest::newRow("seconds cut to one digit") << " 00:01:3" << quint64(63);
    // Without the blank each field is read one character too far on: "0:", "1:" and "0." give 0
    // hours, 1 minute and 0 seconds, so 60 and not 90. Callers must keep the blank.
    QTest::newRow("without the blank") << "00:01:30.0" << quint64(60);
    // The sum is -3600, and the result is unsigned. It has to stop at 0, since a plain conversion
    // would give an enormous length.
    QTest::newRow("negative sum") << " -1:00:00.0" << quint64(0);
}

void TranscoderParsingTest::durationSeconds()
{
    QFETCH(QString, text);
    QFETCH(quint64, seconds);
    QCOMPARE(secondsFromDurationText(text), seconds);
}

// A position has no leading blank, so its fields start at characters 0, 3 and 6, one earlier than
// in a duration text. The two kinds of text must not be swapped between the two functions.
void TranscoderParsingTest::positionSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("seconds");
    QTest::newRow("position") << "00:01:23" << quint64(83);
    QTest::newRow("with hours") << "02:00:01" << quint64(7201);
    QTest::newRow("longer text") << "01:00:00.00" << quint64(3600);
    QTest::newRow("not available") << "N/A bitr" << quint64(0);
    QTest::newRow("cut off") << "00:00:1" << quint64(1);
    QTest::newRow("empty") << "" << quint64(0);
    // Shifted by the blank, the fields are " 0", ":0" and ":2". A colon ends a number before its
    // first digit, so the sum is 0 and not 83.
    QTest::newRow("with the blank of a duration") << " 00:01:23" << quint64(0);
}

void TranscoderParsingTest::positionSeconds()
{
    QFETCH(QString, text);
    QFETCH(quint64, seconds);
    QCOMPARE(secondsFromPositionText(text), seconds);
}

// A mark counts when at least eight characters follow "time=", enough for hh:mm:ss. The last such
// mark in the arrival wins, and no value comes back when there is none.
void TranscoderParsingTest::lastCompleteMark_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("position");
    // ffmpeg ends a progress line with a carriage return so that the next one overwrites it; an
    // arrival can therefore hold several marks without a line feed.
    const QString line10 = "size=     256kB time=00:00:10.00 bitrate=1411.2kbits/s speed= 40x    \r";
    const QString line12 = "size=     512kB time=00:00:12.00 bitrate=1411.2kbits/s speed= 41x    \r";
    QTest::newRow("one mark") << line10 << true << "00:00:10";
    QTest::newRow("later mark wins") << line10 + "\n" + line12 << true << "00:00:12";
    // Only seven characters follow the second "time=", so the earlier complete mark still answers
    // for this arrival.
    QTest::newRow("cut-off mark passed over") << line10 + "\nsize=     300kB time=00:00:1" << true << "00:00:10";
    QTest::newRow("only a cut-off mark") << "size=       0kB time=00:0" << false << "";
    QTest::newRow("mark ending the arrival") << "time=00:00:10" << true << "00:00:10";
    QTest::newRow("one character short") << "time=00:00:1" << false << "";
    QTest::newRow("no mark") << "Stream mapping:\n  Stream #0:0 -> #0:0 (flac -> pcm_s16le)\n" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("first search minds case") << "TIME=00:00:05.00 bitrate" << false << "";
    // The first mark is passed over because the search starts with the lower-case "time=" of
    // second 7. From there on case no longer matters, so the mark of second 9 is the last one. The
    // row above shows that capitals alone are not found.
    QTest::newRow("later searches ignore case")
        << "TIME=00:00:05 time=00:00:07 x TIME=00:00:09.00" << true << "00:00:09";
    // Eight characters are there, so the mark is complete although it holds no time. It reads as
    // position 0 later on.
    QTest::newRow("not available") << "size=N/A time=N/A bitrate=N/A speed=N/A" << true << "N/A bitr";
    QTest::newRow("three marks") << "time=00:00:01.00 time=00:00:02.00 time=00:00:03.00" << true << "00:00:03";
}

void TranscoderParsingTest::lastCompleteMark()
{
    QFETCH(QString, arrival);
    QFETCH(bool, found);
    QFETCH(QString, position);
    const std::optional<QString> result = lastCompletePositionText(arrival);
    // Whether there is a mark is compared first; the position is looked at only when one is
    // expected, because an empty optional must not be dereferenced.
    QCOMPARE(result.has_value(), found);
    if (found)
        QCOMPARE(*result, position);
}

// The last complete mark is turned into a percentage of the length in seconds. An arrival without
// such a mark gives no value, which is something other than 0 percent.
void TranscoderParsingTest::barValueOfArrival_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<quint64>("duration");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<float>("value");
    // 00:01:40 is 100 s, and 100 x 100 / 200 is 50.
    QTest::newRow("half of 200 s") << "size= 17226kB time=00:01:40.00 bitrate=1411.2kbits/s" << quint64(200) << true
                                   << 50.0f;
    QTest::newRow("12 of 24 s") << "time=00:00:10.00 x\ntime=00:00:12.00 x" << quint64(24) << true << 50.0f;
    QTest::newRow("cut-off mark after 10 of 40 s")
        << "time=00:00:10.00 x\ntime=00:00:1" << quint64(40) << true << 25.0f;
    // 300 s of 200 s give 150: the value is not held at 100, so whoever shows it must expect more.
    QTest::newRow("beyond the end") << "time=00:05:00.00 x" << quint64(200) << true << 150.0f;
    // A length of 0 has to be caught before the division, which would give infinity here and, in
    // the next row, not a number.
    QTest::newRow("length 0") << "time=00:00:03.00 x" << quint64(0) << true << 0.0f;
    QTest::newRow("length 0 at the start") << "time=00:00:00.00 x" << quint64(0) << true << 0.0f;
    // "N/A bitr" is a complete mark at position 0, so the value changes to 0. The cut-off mark in
    // the next row gives no value at all.
    QTest::newRow("not available") << "time=N/A bitrate=N/A" << quint64(200) << true << 0.0f;
    QTest::newRow("only a cut-off mark") << "size= 0kB time=00:0" << quint64(200) << false << 0.0f;
    QTest::newRow("empty arrival") << "" << quint64(200) << false << 0.0f;
}

void TranscoderParsingTest::barValueOfArrival()
{
    QFETCH(QString, arrival);
    QFETCH(quint64, duration);
    QFETCH(bool, changes);
    QFETCH(float, value);
    const std::optional<float> result = progressOfArrival(arrival, duration);
    // The value below is compared with == because QCOMPARE lets floats differ slightly.
    QCOMPARE(result.has_value(), changes);
    if (changes)
        QVERIFY2(*result == value, qPrintable(QString::number(*result, 'g', 9)));
}

void TranscoderParsingTest::percentIsSinglePrecisionMultipliedFirst_data()
{
    // Exact comparisons: a fuzzy compare would hide the order of operations and the precision.
    QTest::addColumn<quint64>("elapsed");
    QTest::addColumn<quint64>("duration");
    QTest::addColumn<float>("percent");
    // 1 x 100 / 3 is 33.3333321 in single precision; dividing first would give 33.3333359.
    volatile float one = 1.0f, three = 3.0f, hundred = 100.0f;
    // The volatile operands make the program do this arithmetic when it runs, and the cast brings
    // the result back to single precision whatever width was used in between.
    QTest::newRow("multiplied first") << quint64(1) << quint64(3) << float(one * hundred / three);
    // 2^24 + 1 is not a single-precision number: it converts to 2^24, giving exactly 100.
    QTest::newRow("converted to single precision") << quint64(16777217) << quint64(16777216) << 100.0f;
    QTest::newRow("whole") << quint64(200) << quint64(200) << 100.0f;
    QTest::newRow("start") << quint64(0) << quint64(200) << 0.0f;
}

void TranscoderParsingTest::percentIsSinglePrecisionMultipliedFirst()
{
    QFETCH(quint64, elapsed);
    QFETCH(quint64, duration);
    QFETCH(float, percent);
    const float result = progressPercent(elapsed, duration);
    // Nine significant digits are enough to tell any two floats apart, so a failure message shows
    // even a difference in the last bit.
    QVERIFY2(result == percent, qPrintable(QString::number(result, 'g', 9)));
}

void TranscoderParsingTest::durationOfGeneratedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("makeArgs");
    QTest::addColumn<QString>("text");  // empty: only the seconds are compared
    QTest::addColumn<quint64>("seconds");
    // Gives the ffmpeg arguments for a stereo 440 Hz tone of the given length, made by ffmpeg's
    // own generator so that no media file has to be kept with the tests.
    const auto tone = [](double seconds) {
        return QStringList{
            "-f", "lavfi", "-i", QString("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds), "-ac", "2"};
    };
    QTest::newRow("wav tone 3.45 s") << "tone.wav" << tone(3.45) << " 00:00:03.4" << quint64(3);
    QTest::newRow("flac tone 61.5 s") << "tone.flac" << tone(61.5) << " 00:01:01.5" << quint64(61);
    // The text is left empty because the tenths are not pinned down for this file; the whole
    // seconds must still be 2.
    QTest::newRow("mpeg video 2 s") << "clip.mpg"
                                    << QStringList{"-f",   "lavfi",     "-i", "testsrc=duration=2:size=160x120:rate=25",
                                                   "-c:v", "mpeg2video"}
                                    << QString() << quint64(2);
    // A name and a title that read like a length of ten hours; the tone plays one second.
    const QStringList spoofedTitle = tone(1) + QStringList{"-metadata", "title=Duration: 09:59:59.9"};
    QTest::newRow("name and title hold a duration")
        << "Duration: 09:59:59.9.mp3" << spoofedTitle << QString() << quint64(1);
    QTest::newRow("name holds a duration line")
        << "a\n  Duration: 09:59:59.90, start: 0.000000, bitrate: 64 kb/s\nb.mp3" << spoofedTitle << QString()
        << quint64(1);
    // The line break in the comment makes ffmpeg print a continuation line, the real counterpart
    // of the literal metadata row in durationText_data().
    QTest::newRow("comment holds a duration line")
        << "comment.mp3"
        << tone(1) + QStringList{"-metadata", "comment=x\n  Duration: 09:59:59.90, start: 0.000000, bitrate: 64 kb/s"}
        << QString() << quint64(1);
}

void TranscoderParsingTest::durationOfGeneratedFiles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, makeArgs);
    QFETCH(QString, text);
    QFETCH(quint64, seconds);
    const QString file = makeMedia(name, makeArgs);
    // The path given to the probe has to be given to the reader as well, since the length is taken
    // only from below the header that names it.
    const QString duration = durationTextFromProbe(probeMediaFile(ffmpegProgram(), file), file);
    if (!text.isEmpty())
        QCOMPARE(duration, text);
    // This also holds for the rows without an expected text: they must still yield a full-length
    // duration text, whatever its tenths.
    QCOMPARE(duration.size(), 11);
    QCOMPARE(secondsFromDurationText(duration), seconds);
}

void TranscoderParsingTest::durationWithoutTranscoder()
{
    // A file that is no media, and a transcoder that is not there: an empty text, 0 seconds.
    const QString notMedia = writeFile("notes.txt", "plain text, not a media file\n");
    const QString fromNotMedia = durationTextFromProbe(probeMediaFile(ffmpegProgram(), notMedia), notMedia);
    QCOMPARE(fromNotMedia, QString());
    QCOMPARE(secondsFromDurationText(fromNotMedia), quint64(0));
    // Neither a program that does not exist nor an empty program name is an error to the caller:
    // both end in an empty text, like a file without a length.
    QCOMPARE(durationTextFromProbe(probeMediaFile(home() + "/no-such-ffmpeg", notMedia), notMedia), QString());
    QCOMPARE(durationTextFromProbe(probeMediaFile(QString(), notMedia), notMedia), QString());
    // An MPEG-2 elementary stream has no length ffmpeg can tell: "N/A" is no length either.
    const QString stream = makeMedia("stream.m2v", {"-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=25",
                                                    "-c:v", "mpeg2video", "-f", "mpeg2video"});
    // Makes sure ffmpeg really printed "N/A". Without this the empty text below could just as well
    // come from a probe that failed.
    QVERIFY(ToolRunner::query(Transcoder::probe(ffmpegProgram(), stream)).contains("Duration: N/A"));
    QCOMPARE(durationTextFromProbe(probeMediaFile(ffmpegProgram(), stream), stream), QString());
}

void TranscoderParsingTest::pictureOfGeneratedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("makeArgs");
    QTest::addColumn<QString>("picture");  // container, codec, size, aspect, rate; empty: none
    // Joins a generated picture with a one-second tone. The tone is a second input, and -shortest
    // ends the file with the shorter of the two.
    const auto picture = [](const QString& source, const QStringList& codec) {
        return QStringList{"-f", "lavfi", "-i", source, "-f", "lavfi", "-i", "sine=d=1", "-shortest"} + codec;
    };
    // 1280x720 with square pixels is 16:9, and 24000/1001 frames per second is 23.976, which
    // ffmpeg prints as 23.98.
    QTest::newRow("MPEG-2 program stream")
        << "ps.mpg" << picture("testsrc=d=1:s=1280x720:r=24000/1001", {"-c:v", "mpeg2video", "-f", "mpeg"})
        << "mpeg mpeg2video 1280x720 16:9 23.98";
    // 720 by 576 is 5:4 when only pixels are counted, so the expected 16:9 has to come from the
    // aspect stored in the stream and not from the size.
    QTest::newRow("MPEG-2 transport stream, 16:9 in 720x576")
        << "ts.ts" << picture("testsrc=d=1:s=720x576:r=25", {"-c:v", "mpeg2video", "-aspect", "16:9"})
        << "mpegts mpeg2video 720x576 16:9 25";
    QTest::newRow("H.264 in MP4") << "h264.mp4" << picture("testsrc=d=1:s=640x480:r=30", {"-c:v", "libx264"})
                                  << "mov,mp4,m4a,3gp,3g2,mj2 h264 640x480 4:3 30";
    QTest::newRow("sound only") << "sound.mkv" << QStringList{"-f", "lavfi", "-i", "sine=d=1"} << "";
    // The cover is a video stream to ffmpeg: one PNG frame marked as an attached picture. It must
    // not count as a moving picture, so none is expected.
    QTest::newRow("sound with a cover picture") << "cover.mp4" << QStringList{"-f",
                                                                              "lavfi",
                                                                              "-i",
                                                                              "sine=d=1",
                                                                              "-f",
                                                                              "lavfi",
                                                                              "-i",
                                                                              "testsrc=s=64x64:d=0.04",
                                                                              "-map",
                                                                              "0",
                                                                              "-map",
                                                                              "1",
                                                                              "-c:a",
                                                                              "aac",
                                                                              "-c:v",
                                                                              "png",
                                                                              "-disposition:v",
                                                                              "attached_pic",
                                                                              "-frames:v",
                                                                              "1"}
                                                << "";
    // The name, in the input's header, is not read as a stream.
    QTest::newRow("a name that reads like a picture")
        << "a\n  Stream #0:0: Video: h264, 99x99 [SAR 1:1 DAR 1:1], 9 fps\n.mka"
        << QStringList{"-f", "lavfi", "-i", "sine=d=1"} << "";
}

void TranscoderParsingTest::pictureOfGeneratedFiles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, makeArgs);
    QFETCH(QString, picture);
    const QString file = makeMedia(name, makeArgs);
    const QString probe = probeMediaFile(ffmpegProgram(), file);
    // A probe that failed would also show no picture, and the rows expecting none would pass for
    // the wrong reason. A readable length proves that the file was made and probed.
    QVERIFY2(!durationTextFromProbe(probe, file).isEmpty(), qPrintable(probe));
    const std::optional<VideoPicture> p = videoPictureFromProbe(probe, file);
    // The fields stand in the order of the expected column. Without a picture the text is empty,
    // which matches the empty column of the rows that expect none.
    const QString read = p ? QStringLiteral("%1 %2 %3x%4 %5:%6 %7")
                                 .arg(p->container, p->codec)
                                 .arg(p->width)
                                 .arg(p->height)
                                 .arg(p->aspectWidth)
                                 .arg(p->aspectHeight)
                                 .arg(p->framesPerSecond)
                           : QString();
    QCOMPARE(read, picture);
}

void TranscoderParsingTest::progressMarksOfRealTranscode()
{
    // Ten minutes of FLAC decode in well under a second; a short statistics period makes
    // ffmpeg print several marks, which arrive in several reads as they would in a burn.
    const QString in = makeTone("long.flac", 600, 44100, 1);
    const QString out = home() + "/out.wav";
    const quint64 duration = secondsFromDurationText(durationTextFromProbe(probeMediaFile(ffmpegProgram(), in), in));
    // The percentages below are worked out from this length, so it is checked before any of them.
    QCOMPARE(duration, quint64(600));

    QProcess transcoder;
    // ffmpeg listens for keys on its standard input while it works; the null device keeps it away
    // from the terminal the tests run in.
    transcoder.setStandardInputFile(QProcess::nullDevice());
    QList<quint64> marks;
    QList<float> percents;
    int arrivals = 0;
    // There is no event loop here: the signal comes from inside the wait calls below. Each arrival
    // is read by itself and not joined to the one before, so a mark split between two reads is
    // passed over.
    connect(&transcoder, &QProcess::readyReadStandardError, this, [&] {
        ++arrivals;
        const QString arrival = QString::fromUtf8(transcoder.readAllStandardError());
        if (const std::optional<QString> position = lastCompletePositionText(arrival)) {
            marks << secondsFromPositionText(*position);
            // A complete mark was just found in the same arrival, and in that case
            // progressOfArrival() has a value, as the rows of barValueOfArrival expect.
            percents << *progressOfArrival(arrival, duration);
        }
    });
    // -y overwrites an existing output without asking; with no input to answer from, a question
    // could not be settled.
    transcoder.start(ffmpegProgram(), {"-y", "-stats_period", "0.05", "-i", in, "-acodec", "pcm_s16le", out});
    QVERIFY(transcoder.waitForStarted());
    QVERIFY(transcoder.waitForFinished(120000));
    QCOMPARE(transcoder.exitCode(), 0);
    transcoder.readAllStandardError();

    QVERIFY2(!marks.isEmpty(), "no progress mark was read");
    // One single read would not show that marks are still found when the output comes in pieces.
    QVERIFY(arrivals > 1);
    // Equal neighbours are allowed, since positions are whole seconds and several marks can fall
    // within one.
    for (qsizetype i = 1; i < marks.size(); ++i)
        QVERIFY2(marks[i] >= marks[i - 1], qPrintable(QString("mark %1 went back").arg(i)));
    // The last mark may be 599 or 600. Adding 1 on the left avoids subtracting unsigned numbers.
    QVERIFY2(marks.last() + 1 >= duration && marks.last() <= duration, qPrintable(QString::number(marks.last())));
    // At 599 s the value is 599 x 100 / 600, about 99.83, so 99 leaves room for a last mark one
    // second short.
    QVERIFY(percents.last() >= 99.0f && percents.last() <= 100.0f);
    for (float p : percents)
        QVERIFY(p >= 0.0f && p <= 100.0f);
}

void TranscoderParsingTest::errorLinesOfRealFailures_data()
{
    // ffmpeg's arguments after a generated input; what is left of its standard error is its
    // own words on the failure, however much it printed before them.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("kept");
    // The folder is never created, so ffmpeg fails when it opens the output, after it has printed
    // the banner and the input.
    const QString missing = home() + "/no such folder/out.wav";
    QTest::newRow("an output folder that is not there")
        << QStringList{"-acodec", "pcm_s16le", missing} << missing + ": No such file or directory";
    QTest::newRow("an encoder that does not exist")
        << QStringList{"-c:a", "no_such_encoder", home() + "/out.wav"} << "Unknown encoder 'no_such_encoder'";
    QTest::newRow("an input that is not there") << QStringList{"-i", home() + "/gone.wav", home() + "/out.wav"}
                                                << home() + "/gone.wav: No such file or directory";
}

void TranscoderParsingTest::errorLinesOfRealFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, kept);
    QProcess transcoder;
    transcoder.setStandardInputFile(QProcess::nullDevice());
    // Two inputs for the last row: the generated one is reported, the missing one fails.
    transcoder.start(ffmpegProgram(), QStringList{"-y", "-f", "lavfi", "-i", "sine=d=1"} + arguments);
    QVERIFY(transcoder.waitForFinished(60000));
    // The rows are about failures; a run that succeeds would have no error to keep.
    QVERIFY(transcoder.exitCode() != 0);
    // ffmpeg ends lines with either character. A run of them counts as one break, so "\r\n" leaves
    // no empty line between.
    const QStringList all = QString::fromUtf8(transcoder.readAllStandardError()).split(QRegularExpression("[\\r\\n]+"));
    // Checks that there was a banner at all; otherwise the search for leftovers below would pass
    // without having tested anything.
    QVERIFY2(all.join('\n').contains("libavutil"), "ffmpeg printed no banner to leave out");
    const QStringList lines = transcoderErrorLines(all);
    // The list is searched for a whole line, so the kept message must come through with nothing
    // before or after it.
    QVERIFY2(lines.contains(kept), qPrintable(lines.join('\n')));
    // None of the kept lines may hold a piece of the banner or of the description of the inputs.
    for (const QString& line : lines)
        for (const char* left : {"ffmpeg version", "configuration:", "libav", "Input #", "Stream #", "Duration:"})
            QVERIFY2(!line.contains(QLatin1String(left)), qPrintable(line));
}

// Builds a main() with a core application and no GUI, enough for QProcess and usable without a
// display. The include that follows brings in moc's output, which a Q_OBJECT class defined in a
// .cpp file needs in order to link.
QTEST_GUILESS_MAIN(TranscoderParsingTest)
#include "tst_transcoder_parsing.moc"
