#pragma once
// The Video tab's settings: the picture standard and the sound of the converted files. The
// settings file keeps each as "0" or "1" ("0": NTSC, AC-3); a missing setting is PAL with
// MPEG-2 audio.

#include <QString>

#include <optional>

enum class VideoStandard { Ntsc, Pal };
enum class VideoSound { Ac3, Mpeg2Audio };

struct VideoSettings {
    VideoStandard standard = VideoStandard::Pal;
    VideoSound sound = VideoSound::Mpeg2Audio;
    bool ntsc() const { return standard == VideoStandard::Ntsc; }
    bool ac3() const { return sound == VideoSound::Ac3; }
    friend bool operator==(const VideoSettings&, const VideoSettings&) = default;
};

// As the settings file holds them, and back; anything but "0" reads as the second choice.
inline VideoStandard videoStandardOf(const std::optional<QString>& stored)
{
    return stored == QStringLiteral("0") ? VideoStandard::Ntsc : VideoStandard::Pal;
}
inline VideoSound videoSoundOf(const std::optional<QString>& stored)
{
    return stored == QStringLiteral("0") ? VideoSound::Ac3 : VideoSound::Mpeg2Audio;
}
inline QString storedText(VideoStandard standard)
{
    return standard == VideoStandard::Ntsc ? QStringLiteral("0") : QStringLiteral("1");
}
inline QString storedText(VideoSound sound)
{
    return sound == VideoSound::Ac3 ? QStringLiteral("0") : QStringLiteral("1");
}
