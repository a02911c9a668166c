#pragma once
// Reading the transcoder's text: the length of a file from its probe, and the position
// reached from the progress marks on standard error. Both are read at fixed character
// positions; there is no general parser. The same probe also carries the file's tags
// (compilation/MediaTags) and its picture.

#include "core/tools/VideoPicture.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <optional>

// What the probe reports about the input after its header "Input #0, <format>, from
// '<inputPath>':" (the header's newline included): the part of the text that the file's name
// cannot shape, since the name may hold anything, newlines and lines that look like a report
// among it. Nothing when the text has no such header. A view into probeOutput.
std::optional<QStringView> inputReportOfProbe(const QString& probeOutput, const QString& inputPath);

// The input's own duration text: the 11 characters after "Duration:" (a blank, hh:mm:ss and
// the tenths) on the line "  Duration: ..." that ffmpeg prints for the input, the first one
// after the input's header "Input #0, <format>, from '<inputPath>':". Anything before that
// header, the header itself (the file's name, which may hold "Duration:" and even a newline)
// and the metadata lines (their values are indented, continuation lines too) are not read.
// Empty when there is no such line (not a media file, no transcoder), when fewer than 11
// characters follow, or when ffmpeg reports the length as "N/A": a file without a length.
QString durationTextFromProbe(const QString& probeOutput, const QString& inputPath);

// The input's length in milliseconds from the same line, with every decimal ffmpeg gives
// (it prints hundredths: "00:00:16.10" is 16100), rounded to the millisecond; nothing when
// durationTextFromProbe gives nothing, or the line is not "hh:mm:ss[.fraction]".
std::optional<qint64> durationMillisecondsFromProbe(const QString& probeOutput, const QString& inputPath);

// The input's picture: its format from the header "Input #0, <format>, from '<inputPath>':" and,
// from the first "  Stream #..: Video: " line after it that is not a cover picture ("(attached
// pic)"), the codec, the size "WxH", the "DAR a:b" and the "N fps" (else "N tbr"). Nothing when
// there is no such header or no such stream: the file has no picture (a sound file).
std::optional<VideoPicture> videoPictureFromProbe(const QString& probeOutput, const QString& inputPath);

// Seconds of a duration text " hh:mm:ss.t" (pairs at 1, 4 and 7, each read by integerValue);
// the fraction is dropped.
// Pairs missing from a short text read as 0. A pair can only hold a sign and one digit at
// worst, so a negative sum is possible; it gives 0 rather than wrapping to an enormous length.
quint64 secondsFromDurationText(const QString& durationText);
// Seconds of a position text "hh:mm:ss" (pairs at 0, 3 and 6).
quint64 secondsFromPositionText(const QString& positionText);

// The 8-character position text of the last complete "time=" mark in one arrival of the
// transcoder's standard error, or nothing when the arrival holds no complete mark. A mark
// whose position text is cut off at the end of the arrival is passed over.
std::optional<QString> lastCompletePositionText(const QString& arrival);

// Share of the file already transcoded, in single precision, multiplied before dividing so
// that it matches the bar's 0..100 range. Not capped above 100. A file of length 0 has no
// share to show: the result is 0, never an infinity or a NaN that would leave the bar's range.
float progressPercent(quint64 elapsedSeconds, quint64 durationSeconds);

// What one arrival on the transcoder's standard error sets the per-file bar to: the
// percentage of its last complete mark, or nothing (the bar stays as it is) when it holds none.
std::optional<float> progressOfArrival(const QString& arrival, quint64 durationSeconds);

// The lines of the transcoder's standard error that say what went wrong, in their order: its
// banner (version, build, configuration, library versions), the reports of the streams in
// and out (indented, and their "Input #", "Output #", "Stream mapping:" heads), the key help
// and the progress marks are left out.
QStringList transcoderErrorLines(const QStringList& lines);

// Runs the transcoder's probe ("-i" path) as a query and gives all it printed, for both the
// duration and the tags. Safe on any thread. A transcoder that cannot be started (or an empty
// path) gives an empty text.
QString probeMediaFile(const QString& ffmpegPath, const QString& filePath);

// Runs one probe of all the files (each "-i" path in turn) and gives each file's report as
// probeMediaFile of it alone would give it for the parsers above, in their order. The transcoder
// reads its inputs one after another and stops at the first it cannot read: that file and the
// ones after it get nothing, as do all when the probe was killed or ended by a signal (a report
// may be cut off then). Safe on any thread. Starting the transcoder once for several files
// saves its start, which costs far more than reading one header.
// answered, when given, is false when the probe could not be started or was ended after the
// query time limit (ToolRunner.h). probed, when given, is handed each file's report (its index
// among filePaths) as soon as it is whole, while the probe goes on with the next ones.
using ProbedPart = std::function<void(qsizetype index, const QString& part)>;
QList<std::optional<QString>> probeMediaFiles(const QString& ffmpegPath, const QStringList& filePaths,
                                              bool* answered = nullptr, const ProbedPart& probed = {});
