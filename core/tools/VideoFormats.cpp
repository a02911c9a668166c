/*
 * Works out from a picture's probed size, shape, codec and frame rate how it goes onto a video
 * disc. For a DVD, dvdPictureOf chooses the frame shape and the picture's size inside it, and
 * dvdFilterOf writes that as a filter. For a Blu-ray, blurayTakesAsItIs decides between copying
 * and converting; blurayPictureOf gives the converted size and rate, from which blurayBitRate and
 * blurayFileBytes estimate the space. Nothing but constant tables is shared between calls.
 */
#include "core/tools/VideoFormats.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace VideoFormats {

namespace {

constexpr double standardAspect = 4.0 / 3.0;
constexpr double wideAspect = 16.0 / 9.0;
// A picture within this share of its shape fills the frame: a 1.85:1 film is not, a 720x576
// stream that says 16:9 is.
constexpr double sameShape = 0.02;

// Nearest even number, halves going up: 853 gives 854. The result can exceed the value, so callers
// that scale also cap it. The floor of 2 keeps an extreme shape from ending at size 0.
int even(double value) { return std::max(2, int(std::lround(value / 2.0)) * 2); }

struct Rate {
    const char* text;
    double value;
};
constexpr Rate film{"24000/1001", 24000.0 / 1001.0};
constexpr Rate cinema{"24", 24.0};
constexpr Rate pal{"25", 25.0};
constexpr Rate ntsc{"30000/1001", 30000.0 / 1001.0};
constexpr Rate pal50{"50", 50.0};
constexpr Rate ntsc60{"60000/1001", 60000.0 / 1001.0};
const Rate allRates[] = {film, cinema, pal, ntsc, pal50, ntsc60};

// ffmpeg prints rates to two decimals: 23.98, 29.97, 59.94.
bool isRate(double fps, const Rate& r) { return std::abs(fps - r.value) < 0.01; }

struct BluraySize {
    int width;
    int height;
    QList<Rate> rates;
};
const QList<BluraySize>& bluraySizes()
{
    static const QList<BluraySize> sizes{{1920, 1080, {film, cinema, pal, ntsc}},
                                         {1440, 1080, {film, cinema, pal, ntsc}},
                                         {1280, 720, {film, cinema, pal50, ntsc60}},
                                         {720, 480, {ntsc}},
                                         {720, 576, {pal}}};
    return sizes;
}

}  // namespace

QString aspectText(DvdAspect aspect)
{
    return aspect == DvdAspect::Wide ? QStringLiteral("16:9") : QStringLiteral("4:3");
}

DvdPicture dvdPictureOf(const VideoPicture& picture, bool ntscFrame)
{
    DvdPicture p;
    p.frameHeight = ntscFrame ? 480 : 576;
    p.width = p.frameWidth;
    p.height = p.frameHeight;
    const double shown = picture.displayAspect();
    if (shown <= 0)
        return p;
    // The shape nearer the picture's, measured as a ratio: 1.555 is as far from both.
    p.aspect = shown * shown >= standardAspect * wideAspect ? DvdAspect::Wide : DvdAspect::Standard;
    const double frameAspect = p.aspect == DvdAspect::Wide ? wideAspect : standardAspect;
    if (std::abs(shown / frameAspect - 1.0) <= sameShape)
        return p;
    // Only one side shrinks, by the ratio of the two shapes and not by pixel counts, since the
    // frame's pixels are not square. At 2.4:1 in a 16:9 PAL frame the height is 576 * 1.778 / 2.4
    // = 426.7, made 426.
    if (shown > frameAspect)
        p.height = std::min(p.frameHeight, even(p.frameHeight * frameAspect / shown));
    else
        p.width = std::min(p.frameWidth, even(p.frameWidth * shown / frameAspect));
    return p;
}

QString dvdFilterOf(const DvdPicture& picture)
{
    QString filter = QStringLiteral("scale=%1:%2").arg(picture.width).arg(picture.height);
    // The -1:-1 offsets make ffmpeg centre the picture in the padded frame.
    if (picture.width != picture.frameWidth || picture.height != picture.frameHeight)
        filter += QStringLiteral(",pad=%1:%2:-1:-1").arg(picture.frameWidth).arg(picture.frameHeight);
    return filter;
}

bool blurayTakesAsItIs(const VideoPicture& picture)
{
    if (picture.codec != QLatin1String("mpeg2video") ||
        (picture.container != QLatin1String("mpeg") && picture.container != QLatin1String("mpegts")))
        return false;
    // Each size is listed once, so the first match settles the answer by its rates alone: 1280x720
    // at 25 is refused.
    for (const BluraySize& size : bluraySizes())
        if (size.width == picture.width && size.height == picture.height)
            return std::any_of(size.rates.begin(), size.rates.end(),
                               [&](const Rate& r) { return isRate(picture.framesPerSecond, r); });
    return false;
}

BlurayPicture blurayPictureOf(const VideoPicture& picture, bool ntscStandard)
{
    BlurayPicture p;
    if (picture.sizeKnown()) {
        // The 1.0 keeps small pictures from being enlarged. 3840x2160 gives 0.5, hence 1920x1080.
        const double scale = std::min({1.0, 1920.0 / picture.width, 1080.0 / picture.height});
        p.width = scale < 1.0 ? std::min(1920, even(picture.width * scale)) : even(picture.width);
        p.height = scale < 1.0 ? std::min(1080, even(picture.height * scale)) : even(picture.height);
    } else {
        p.width = 720;
        p.height = ntscStandard ? 480 : 576;
    }
    if (picture.framesPerSecond <= 0) {
        p.rate = QLatin1String(ntscStandard ? ntsc.text : pal.text);
        return p;
    }
    // The comparison is strict, so a tie keeps the earlier, slower rate. 30 becomes 30000/1001,
    // and 15 becomes 24000/1001.
    const Rate* nearest = &allRates[0];
    for (const Rate& r : allRates)
        if (std::abs(r.value - picture.framesPerSecond) < std::abs(nearest->value - picture.framesPerSecond))
            nearest = &r;
    p.rate = QLatin1String(nearest->text);
    return p;
}

qint64 blurayBitRate(const BlurayPicture& picture)
{
    // "30000/1001" is divided out to 29.97, while "25" has one part. The floor of 1.0 rules out a
    // division by zero.
    const QStringList parts = picture.rate.split('/');
    const double fps =
        parts.size() == 2 ? parts[0].toDouble() / std::max(1.0, parts[1].toDouble()) : parts[0].toDouble();
    const double bits = 0.25 * picture.width * picture.height * fps;
    return qint64(std::clamp(bits, 2e6, 30e6));
}

quint64 blurayFileBytes(const VideoPicture& picture, quint64 fileBytes, qint64 milliseconds, bool ntsc, bool ac3)
{
    if (blurayTakesAsItIs(picture))
        return fileBytes;
    // 1920x1080 at 25 with AC-3 is 12960000 + 448000 bits per second; one minute makes 100560000
    // bytes, 102571200 with the 2 %. A negative length counts as 0, since it would wrap when made
    // unsigned.
    const quint64 bitsPerSecond = quint64(blurayBitRate(blurayPictureOf(picture, ntsc))) + (ac3 ? 448000u : 224000u);
    const quint64 bytes = bitsPerSecond / 8 * quint64(std::max<qint64>(0, milliseconds)) / 1000;
    return bytes + bytes / 50;
}

}  // namespace VideoFormats
