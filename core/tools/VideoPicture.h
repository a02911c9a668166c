#pragma once
// What the transcoder's probe says of a file's picture: its first video stream that is not a
// cover picture, and the container it is in. What is needed to decide how a video disc takes
// the file: copied as it is, or converted, and in which shape.

#include <QString>

struct VideoPicture {
    QString container;  // ffmpeg's name of the input format: "mpeg", "mpegts", "mov,mp4,m4a,3gp,3g2,mj2"
    QString codec;      // "mpeg2video", "h264", ...
    int width = 0;      // stored frame size in pixels; 0 when not reported
    int height = 0;
    // The display aspect ratio ffmpeg reports ("DAR 16:9"); 0:0 when it reports none, which
    // means square pixels.
    int aspectWidth = 0;
    int aspectHeight = 0;
    double framesPerSecond = 0;  // 0 when not reported

    bool sizeKnown() const { return width > 0 && height > 0; }
    // Width over height as the picture is shown; 0 when the size is not known.
    double displayAspect() const
    {
        if (aspectWidth > 0 && aspectHeight > 0)
            return double(aspectWidth) / double(aspectHeight);
        return sizeKnown() ? double(width) / double(height) : 0.0;
    }

    bool operator==(const VideoPicture&) const = default;
};
