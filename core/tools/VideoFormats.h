#pragma once
// How the video discs take a picture. A Video DVD has two shapes, 4:3 and 16:9, in one frame
// size per standard (720x480 NTSC, 720x576 PAL): each file goes into the shape nearer its own,
// filling the frame when it has that shape, else kept whole with black bars above and below
// or at the sides. A Video Blu-ray holds MPEG-2 files: one a Blu-ray player takes is copied as
// it is; any other is converted at its own size (at most 1920x1080, keeping its shape) and
// frame rate (the nearest Blu-ray rate when it is not one).

#include "core/tools/VideoPicture.h"

#include <QString>
#include <QStringList>

namespace VideoFormats {

enum class DvdAspect { Standard, Wide };  // 4:3, 16:9
// "4:3", "16:9": as ffmpeg's -aspect and dvdauthor's <video aspect> take it.
QString aspectText(DvdAspect aspect);

struct DvdPicture {
    DvdAspect aspect = DvdAspect::Standard;
    int width = 720;  // the picture inside the frame
    int height = 576;
    int frameWidth = 720;
    int frameHeight = 576;

    bool operator==(const DvdPicture&) const = default;
};
// The shape and placement of a picture on a Video DVD of the standard. A picture whose size
// is not known fills a 4:3 frame.
DvdPicture dvdPictureOf(const VideoPicture& picture, bool ntsc);
// ffmpeg's filter that makes the frame: "scale=720:576", or "scale=720:432,pad=720:576:-1:-1".
QString dvdFilterOf(const DvdPicture& picture);

// An MPEG-2 video in a program or transport stream at a Blu-ray frame size and one of that
// size's frame rates: 1920x1080 and 1440x1080 at 23.976, 24, 25 or 29.97; 1280x720 at 23.976,
// 24, 50 or 59.94; 720x480 at 29.97; 720x576 at 25.
bool blurayTakesAsItIs(const VideoPicture& picture);

struct BlurayPicture {
    int width = 0;
    int height = 0;
    QString rate;  // as ffmpeg's -r takes it: "24000/1001", "25"

    bool operator==(const BlurayPicture&) const = default;
};
// What a file that is not taken as it is becomes: its own size, even, reduced to fit
// 1920x1080 when larger; its own frame rate when it is a Blu-ray rate (23.976, 24, 25, 29.97,
// 50, 59.94), else the nearest one. Unknown sizes and rates take the standard's (720x480 at
// 29.97 for NTSC, 720x576 at 25 for PAL).
BlurayPicture blurayPictureOf(const VideoPicture& picture, bool ntsc);
// MPEG-2 video's bit rate for such a picture, in bits per second: a quarter of a bit per
// pixel shown, between 2 and 30 Mbit/s.
qint64 blurayBitRate(const BlurayPicture& picture);
// The bytes a listed file takes on a Video Blu-ray: its own when it is copied as it is, else
// what the conversion makes of its length: the video's and the sound's bit rates (AC-3 at
// 448 kbit/s, MPEG audio at 224 kbit/s) and 2 % for the program stream's own packets.
quint64 blurayFileBytes(const VideoPicture& picture, quint64 fileBytes, qint64 milliseconds, bool ntsc, bool ac3);

}  // namespace VideoFormats
