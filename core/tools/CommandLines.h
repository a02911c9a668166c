#pragma once
// Every command line the application passes to its three outside programs, one function
// each, returning the program and the argument list exactly as the programs expect them.

#include "core/tools/ToolCommand.h"
#include "core/settings/VideoSettings.h"
#include "core/tools/VideoFormats.h"

#include <QStringList>

#include <optional>

// The choices of a write, as the utilities take them: "-speed 8", "-dummy", "-appendable",
// "-volid NAME", "-checksums FILE". Nothing set gives no option at all.
struct WriteOptions {
    std::optional<double> speedX;  // nullopt: the drive's fastest
    bool simulate = false;
    bool leaveOpen = false;  // data discs only
    QString volumeId;        // data discs only; empty: the utility's own rule
    QString checksumsFile;   // where the checksums of what is written go, for a verify
};
QStringList writeArguments(const WriteOptions& options);

namespace DriveUtility {
// The drives in the machine form (list -format keys), for DriveListing.h.
ToolCommand listDrives();
// The medium's status for people ("Type:  DVD+R", ...), as the Disc Information box shows it.
ToolCommand mediumStatus(const QString& driveNumber);
// The same facts in the machine form (status -format keys), for DriveStatus.h: what every
// check, the gauge and the menus decide on.
ToolCommand mediumFacts(const QString& driveNumber);
// "libburn 1.5.4", "libisofs 1.5.4", "libisoburn 1.5.4", one a line.
ToolCommand libraryVersions();
ToolCommand burnFolder(const QString& folder, const QString& driveNumber, const WriteOptions& options = {});
// Each folder goes on the disc under its own name, numbered apart from names already taken
// (Photos, Photos 1/Photos); what the disc holds stays.
ToolCommand burnFolders(const QStringList& folders, const QString& driveNumber, const WriteOptions& options = {});
// The blocks the burn of the same folders would write on the disc in the drive, and the room
// it checks them against ("Size: N blocks of M free"); nothing is written.
ToolCommand measureFolders(const QStringList& folders, const QString& driveNumber);
ToolCommand burnAudio(const QString& folder, const QString& driveNumber, const WriteOptions& options = {});
enum class EraseMode { Full, Quick };
ToolCommand erase(EraseMode mode, const QString& driveNumber);
enum class TrayAction { Eject, Close };
ToolCommand tray(TrayAction action, const QString& driveNumber);
// Whether the disc can be copied sector by sector, in the machine form (read -check -format
// keys): readable=1 with what a copy reads, or readable=0 with the reason.
ToolCommand checkDiscRead(const QString& driveNumber);
// Reads the disc sector by sector: a data disc into image, an Audio CD into the CUE sheet and
// raw samples named after it (image.cue, image.bin).
ToolCommand readDisc(const QString& image, const QString& driveNumber);
// Burns such a CUE sheet's tracks as an Audio CD.
ToolCommand burnCueSheet(const QString& cue, const QString& driveNumber, const WriteOptions& options = {});
// Reads back what a write put on the disc and compares it: a data session with the checksums
// its write left, an Audio CD with the WAV folder or the CUE sheet it was written from.
ToolCommand verify(const QString& checksumsFile, const QString& driveNumber);
ToolCommand verifyAudio(const QString& folder, const QString& driveNumber);
ToolCommand verifyCueSheet(const QString& cue, const QString& driveNumber);
}  // namespace DriveUtility

namespace ImageUtility {
ToolCommand makeHybrid(const QString& image, const QString& folder);
// Without a drive the utility picks the first drive holding a writable medium; the
// application always names the drive whose medium it has just checked.
ToolCommand burnImage(const QString& image, const std::optional<QString>& driveNumber = std::nullopt,
                      const WriteOptions& options = {});
}  // namespace ImageUtility

namespace DvdAuthoring {
// dvdauthor makes the VIDEO_TS (and an empty AUDIO_TS) of the titles that xml describes in folder.
ToolCommand authorTitles(const QString& xml, const QString& folder);
// genisoimage makes an image of such a folder with the UDF bridge that DVD players read
// (ISO 9660 and UDF 1.02, the DVD-Video files first and in order).
ToolCommand makeImage(const QString& image, const QString& folder, const QString& volumeId);
}  // namespace DvdAuthoring

// A file copied byte for byte (a copy-on-write clone where the file system makes them).
ToolCommand copyFile(const QString& in, const QString& out);

namespace Transcoder {
ToolCommand probe(const QString& ffmpegPath, const QString& in);
// One probe of several inputs, each reported in turn as a probe of it alone would report it.
ToolCommand probe(const QString& ffmpegPath, const QStringList& inputs);
ToolCommand version(const QString& ffmpegPath);
ToolCommand toWav(const QString& ffmpegPath, const QString& in, const QString& out);
ToolCommand toMp3(const QString& ffmpegPath, const QString& in, const QString& out);
// NTSC or PAL as the settings say, the sound AC-3 or MP2 (at 224 kbit/s: the DVD targets'
// 448 kbit/s is beyond what MP2 allows). The picture is scaled (and padded) into the frame as
// picture says and marked with its aspect.
ToolCommand toDvdMpeg2(const QString& ffmpegPath, const QString& in, const QString& out, const VideoSettings& video,
                       const VideoFormats::DvdPicture& picture);
// An MPEG-2 program stream of the given size and rate, with the sound as the settings say (AC-3
// or MP2, 48 kHz stereo), for a Video Blu-ray.
ToolCommand toBlurayMpeg2(const QString& ffmpegPath, const QString& in, const QString& out,
                          const VideoFormats::BlurayPicture& picture, VideoSound sound);
}  // namespace Transcoder
