/*
 * Builds pairs of a program and its argument list; nothing is run here. Each argument is a
 * separate list element, so paths with spaces need no quoting. The burn commands share
 * writeArguments, and those for audio and images hand it a copy of the options with the fields
 * that do not apply cleared. The paths of the two utilities come from drutilPath and hdiutilPath,
 * ffmpeg's comes from the caller, and dvdauthor, genisoimage and cp are given by bare name, to be
 * found through the search path.
 */
#include "core/tools/CommandLines.h"

#include "core/tools/ResourcePaths.h"

#include "utilities/common/StatusKeys.h"

#include <algorithm>

QStringList writeArguments(const WriteOptions& o)
{
    QStringList a;
    // Four significant digits without trailing zeros, with a point in any locale: 8.0 gives "8"
    // and 2.4 gives "2.4".
    if (o.speedX)
        a << "-speed" << QString::number(*o.speedX, 'g', 4);
    if (o.simulate)
        a << "-dummy";
    if (o.leaveOpen)
        a << "-appendable";
    if (!o.volumeId.isEmpty())
        a << "-volid" << o.volumeId;
    if (!o.checksumsFile.isEmpty())
        a << "-checksums" << o.checksumsFile;
    return a;
}

namespace DriveUtility {

// The format option and its value come from StatusKeys.h, not from literals here; mediumFacts and
// checkDiscRead add the same pair.
ToolCommand listDrives() { return {drutilPath(), {"list", statuskeys::formatOption, statuskeys::formatKeys}}; }

ToolCommand libraryVersions() { return {drutilPath(), {"version"}}; }

ToolCommand mediumStatus(const QString& driveNumber) { return {drutilPath(), {"status", "-drive", driveNumber}}; }

ToolCommand mediumFacts(const QString& driveNumber)
{
    return {drutilPath(), {"status", "-drive", driveNumber, statuskeys::formatOption, statuskeys::formatKeys}};
}

// With speed 8, folder /tmp/a and drive 1 the arguments are: burn -speed 8 /tmp/a -drive 1.
ToolCommand burnFolder(const QString& folder, const QString& driveNumber, const WriteOptions& options)
{
    return {drutilPath(), QStringList{"burn"} + writeArguments(options) + QStringList{folder, "-drive", driveNumber}};
}

// The write options stand ahead of -folders, so that only folders lie between it and -drive: burn
// -dummy -folders A B -drive 1.
ToolCommand burnFolders(const QStringList& folders, const QString& driveNumber, const WriteOptions& options)
{
    return {drutilPath(), QStringList{"burn"} + writeArguments(options) + QStringList{"-folders"} + folders +
                              QStringList{"-drive", driveNumber}};
}

// Names the folders and the drive in the same order as burnFolders, but takes no write options.
ToolCommand measureFolders(const QStringList& folders, const QString& driveNumber)
{
    return {drutilPath(), QStringList{"size", "-folders"} + folders + QStringList{"-drive", driveNumber}};
}

// Works on a copy, so the caller's options stay as they were. Speed, simulation and the checksums
// file still pass through: speed 8 with leaveOpen and a volume name set gives only -speed 8.
ToolCommand burnAudio(const QString& folder, const QString& driveNumber, const WriteOptions& options)
{
    WriteOptions audio = options;
    audio.leaveOpen = false;  // an Audio CD is closed; it has no volume name
    audio.volumeId.clear();
    return {drutilPath(),
            QStringList{"burn", "-audio"} + writeArguments(audio) + QStringList{folder, "-drive", driveNumber}};
}

ToolCommand erase(EraseMode mode, const QString& driveNumber)
{
    return {drutilPath(), {"erase", mode == EraseMode::Full ? "full" : "quick", "-drive", driveNumber}};
}

ToolCommand tray(TrayAction action, const QString& driveNumber)
{
    return {drutilPath(), {"tray", action == TrayAction::Eject ? "eject" : "close", "-drive", driveNumber}};
}

ToolCommand checkDiscRead(const QString& driveNumber)
{
    return {drutilPath(), {"read", "-check", "-drive", driveNumber, statuskeys::formatOption, statuskeys::formatKeys}};
}

// Shares the read sub-command with checkDiscRead; the image path stands where that one has -check.
ToolCommand readDisc(const QString& image, const QString& driveNumber)
{
    return {drutilPath(), {"read", image, "-drive", driveNumber}};
}

// Clears the same two fields as burnAudio, since the result is an Audio CD here too.
ToolCommand burnCueSheet(const QString& cue, const QString& driveNumber, const WriteOptions& options)
{
    WriteOptions audio = options;
    audio.leaveOpen = false;
    audio.volumeId.clear();
    return {drutilPath(),
            QStringList{"burn", "-cue"} + writeArguments(audio) + QStringList{cue, "-drive", driveNumber}};
}

ToolCommand verify(const QString& checksumsFile, const QString& driveNumber)
{
    return {drutilPath(), {"verify", "-checksums", checksumsFile, "-drive", driveNumber}};
}

ToolCommand verifyAudio(const QString& folder, const QString& driveNumber)
{
    return {drutilPath(), {"verify", "-audio", folder, "-drive", driveNumber}};
}

ToolCommand verifyCueSheet(const QString& cue, const QString& driveNumber)
{
    return {drutilPath(), {"verify", "-cue", cue, "-drive", driveNumber}};
}

}  // namespace DriveUtility

namespace ImageUtility {

ToolCommand makeHybrid(const QString& image, const QString& folder)
{
    return {hdiutilPath(), {"makehybrid", "-o", image, folder, "-iso", "-joliet"}};
}

// The image comes directly after burn, ahead of the options. -drive is left out only for nullopt;
// an empty string would still be passed as a drive.
ToolCommand burnImage(const QString& image, const std::optional<QString>& driveNumber, const WriteOptions& options)
{
    WriteOptions written = options;  // an image carries its own sessions and name
    written.leaveOpen = false;
    written.volumeId.clear();
    ToolCommand c{hdiutilPath(), QStringList{"burn", image} + writeArguments(written)};
    if (driveNumber)
        c.arguments << "-drive" << *driveNumber;
    return c;
}

}  // namespace ImageUtility

namespace DvdAuthoring {

ToolCommand authorTitles(const QString& xml, const QString& folder)
{
    return {QStringLiteral("dvdauthor"), {"-o", folder, "-x", xml}};
}

// The input character set is named so that file names are read as UTF-8 whatever the locale. The
// volume name given to -V may have at most 32 characters.
ToolCommand makeImage(const QString& image, const QString& folder, const QString& volumeId)
{
    return {QStringLiteral("genisoimage"),
            {"-dvd-video", "-udf", "-input-charset", "utf-8", "-V", volumeId, "-o", image, folder}};
}

}  // namespace DvdAuthoring

// The "--" ends the options, so a file name starting with a dash is still taken as a path. With
// auto, cp falls back to an ordinary copy where cloning is not possible.
ToolCommand copyFile(const QString& in, const QString& out)
{
    return {QStringLiteral("cp"), {"--reflink=auto", "--", in, out}};
}

namespace Transcoder {

// No output file is named, so ffmpeg describes the input on standard error and then exits with an
// error status; that status does not tell whether the input was readable.
ToolCommand probe(const QString& ffmpegPath, const QString& in) { return {ffmpegPath, {"-i", in}}; }

// Two arguments for each input: a and b give -i a -i b.
ToolCommand probe(const QString& ffmpegPath, const QStringList& inputs)
{
    QStringList args;
    args.reserve(2 * inputs.size());
    for (const QString& in : inputs)
        args << QStringLiteral("-i") << in;
    return {ffmpegPath, args};
}

ToolCommand version(const QString& ffmpegPath) { return {ffmpegPath, {"-version"}}; }

// 16-bit stereo at 44.1 kHz is the sample format of an Audio CD. As in the other conversions there
// is no -y, so ffmpeg will not replace an existing out when it has nothing on standard input to
// answer its question. The container follows from the extension of out.
ToolCommand toWav(const QString& ffmpegPath, const QString& in, const QString& out)
{
    return {ffmpegPath, {"-i", in, "-acodec", "pcm_s16le", "-ar", "44100", "-ac", "2", out}};
}

// -vn leaves out embedded cover pictures, which ffmpeg would otherwise treat as video. -f fixes
// the container whatever out is called.
ToolCommand toMp3(const QString& ffmpegPath, const QString& in, const QString& out)
{
    return {ffmpegPath, {"-i", in, "-vn", "-ar", "44100", "-ac", "2", "-ab", "192k", "-f", "mp3", out}};
}

ToolCommand toDvdMpeg2(const QString& ffmpegPath, const QString& in, const QString& out, const VideoSettings& video,
                       const VideoFormats::DvdPicture& picture)
{
    const bool ntsc = video.ntsc();
    const bool ac3 = video.ac3();
    // -target sets the DVD container, codecs and rates as a whole; the options after it adjust
    // single values, so it stays ahead of them.
    QStringList args{"-i",      in,
                     "-target", ntsc ? "ntsc-dvd" : "pal-dvd",
                     "-vf",     VideoFormats::dvdFilterOf(picture),
                     "-aspect", VideoFormats::aspectText(picture.aspect),
                     "-r",      ntsc ? "29.97" : "25",
                     "-acodec", ac3 ? "ac3" : "mp2",
                     "-ar",     "48000",
                     "-ac",     "2"};
    // The DVD targets ask for 448 kbit/s of sound, which MPEG audio layer II cannot carry
    // (ffmpeg refuses and writes nothing); 224 kbit/s is the usual rate of stereo MP2 on DVD.
    if (!ac3)
        args << "-b:a"
             << "224k";
    // ffmpeg applies options to the next file named, so the output has to come last, after the
    // sound rate.
    args << out;
    return {ffmpegPath, args};
}

ToolCommand toBlurayMpeg2(const QString& ffmpegPath, const QString& in, const QString& out,
                          const VideoFormats::BlurayPicture& picture, VideoSound sound)
{
    const bool ac3 = sound == VideoSound::Ac3;
    // The average video rate in bits per second. The peak is twice that, limited to 40000000: an
    // average of 12000000 gives 24000000, while 25000000 gives 40000000.
    const qint64 bits = VideoFormats::blurayBitRate(picture);
    // The buffer and the peak rate are those Blu-ray allows MPEG-2 video.
    return {ffmpegPath, {"-i",       in,
                         "-vf",      QStringLiteral("scale=%1:%2").arg(picture.width).arg(picture.height),
                         "-r",       picture.rate,
                         "-pix_fmt", "yuv420p",
                         "-c:v",     "mpeg2video",
                         "-b:v",     QString::number(bits),
                         "-maxrate", QString::number(std::min<qint64>(2 * bits, 40000000)),
                         "-bufsize", "9781248",
                         "-c:a",     ac3 ? "ac3" : "mp2",
                         "-b:a",     ac3 ? "448k" : "224k",
                         "-ar",      "48000",
                         "-ac",      "2",
                         "-f",       "vob",
                         out}};
}

}  // namespace Transcoder
