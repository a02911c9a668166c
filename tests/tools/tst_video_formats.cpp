// How the video discs take a picture: the DVD shape and placement, and what a Video Blu-ray
// copies or converts, for pictures as the probe reports them.

#include "core/tools/VideoFormats.h"

#include <QtTest>

using namespace VideoFormats;

namespace {
// The aspect is the shape as displayed, not the stored pixel ratio; 0 and 0 stand for a file that
// reports none, and the shape then comes from width and height.
VideoPicture picture(const QString& container, const QString& codec, int width, int height, int aspectWidth,
                     int aspectHeight, double fps)
{
    return {container, codec, width, height, aspectWidth, aspectHeight, fps};
}
}  // namespace

class TestVideoFormats : public QObject {
    Q_OBJECT
private slots:
    // The frame's shape is the nearer one; a picture of another shape keeps it, with bars.
    void dvdShapeAndPlacement_data()
    {
        // The column names and types here must match the QFETCH lines of the test function, or the
        // test aborts at run time.
        QTest::addColumn<VideoPicture>("in");
        QTest::addColumn<bool>("ntsc");
        QTest::addColumn<QString>("aspect");
        QTest::addColumn<QString>("filter");
        QTest::newRow("16:9, square pixels") << picture("mpeg", "h264", 1280, 720, 16, 9, 25) << false << "16:9"
                                             << "scale=720:576";
        QTest::newRow("4:3 without an aspect") << picture("mov", "mpeg4", 640, 480, 0, 0, 25) << true << "4:3"
                                               << "scale=720:480";
        // The stored 720 by 576 is 1.25, which alone would be nearer 4:3; the reported 16:9 has to
        // win, and the picture then fills the frame without bars.
        QTest::newRow("16:9 stored in 720x576") << picture("mpeg", "mpeg2video", 720, 576, 16, 9, 25) << false << "16:9"
                                                << "scale=720:576";
        // 1920/804 is about 2.39, so at full width the height is 576 * (16/9) / 2.39, about 428.8,
        // taken down to the even 428. The -1 offsets make the pad filter centre the picture.
        QTest::newRow("2.39:1 film: bars above and below")
            << picture("matroska", "h264", 1920, 804, 0, 0, 24) << false << "16:9"
            << "scale=720:428,pad=720:576:-1:-1";
        // A 1:1 picture in a 4:3 frame keeps the full height and takes 720 / (4/3) = 540 of the
        // width.
        QTest::newRow("square: bars at the sides") << picture("mov", "h264", 480, 480, 1, 1, 30) << true << "4:3"
                                                   << "scale=540:480,pad=720:480:-1:-1";
        // 1.5 is 0.17 from 4:3 but 0.28 from 16:9. The height becomes 480 * (4/3) / 1.5 = 426.7,
        // again taken down to an even 426.
        QTest::newRow("3:2 is nearer 4:3") << picture("mov", "h264", 720, 480, 3, 2, 30) << true << "4:3"
                                           << "scale=720:426,pad=720:480:-1:-1";
        QTest::newRow("size not known") << VideoPicture{} << false << "4:3"
                                        << "scale=720:576";
    }
    void dvdShapeAndPlacement()
    {
        QFETCH(VideoPicture, in);
        QFETCH(bool, ntsc);
        QFETCH(QString, aspect);
        QFETCH(QString, filter);
        const DvdPicture p = dvdPictureOf(in, ntsc);
        QCOMPARE(aspectText(p.aspect), aspect);
        QCOMPARE(dvdFilterOf(p), filter);
    }

    void blurayCopiesOrConverts_data()
    {
        QTest::addColumn<VideoPicture>("in");
        QTest::addColumn<bool>("asItIs");
        QTest::addColumn<QString>("converted");  // size and rate, for a PAL disc
        QTest::newRow("MPEG-2 720p at 59.94 in a program stream")
            << picture("mpeg", "mpeg2video", 1280, 720, 16, 9, 59.94) << true << "1280x720 60000/1001";
        // The probe's rounded 23.98 must still be matched to the exact fraction 24000/1001.
        QTest::newRow("MPEG-2 1080 at 23.976 in a transport stream")
            << picture("mpegts", "mpeg2video", 1920, 1080, 16, 9, 23.98) << true << "1920x1080 24000/1001";
        QTest::newRow("MPEG-2 DVD frame at 25")
            << picture("mpeg", "mpeg2video", 720, 576, 16, 9, 25) << true << "720x576 25";
        QTest::newRow("MPEG-2 720p at 25: not one of 720p's rates")
            << picture("mpeg", "mpeg2video", 1280, 720, 16, 9, 25) << false << "1280x720 25";
        QTest::newRow("MPEG-2 in Matroska")
            << picture("matroska,webm", "mpeg2video", 1280, 720, 16, 9, 50) << false << "1280x720 50";
        // A rate of exactly 30 becomes 30000/1001, while 24 and 25 stay whole numbers.
        QTest::newRow("H.264 720p at 30")
            << picture("mov,mp4,m4a,3gp,3g2,mj2", "h264", 1280, 720, 16, 9, 30) << false << "1280x720 30000/1001";
        // Both sides are halved to bring the width to 1920, so the height is 800 and not 1080.
        QTest::newRow("larger than 1080, kept in shape")
            << picture("matroska,webm", "hevc", 3840, 1600, 0, 0, 24) << false << "1920x800 24";
        // Odd sides go up to the next even number, and 10 frames a second is raised to 24000/1001.
        QTest::newRow("odd size, slow rate")
            << picture("avi", "mjpeg", 321, 241, 0, 0, 10) << false << "322x242 24000/1001";
        QTest::newRow("nothing known") << VideoPicture{} << false << "720x576 25";
    }
    void blurayCopiesOrConverts()
    {
        QFETCH(VideoPicture, in);
        QFETCH(bool, asItIs);
        QFETCH(QString, converted);
        // The two answers are checked apart: a picture that can be copied still has a conversion
        // target.
        QCOMPARE(blurayTakesAsItIs(in), asItIs);
        const BlurayPicture p = blurayPictureOf(in, false);
        QCOMPARE(QStringLiteral("%1x%2 %3").arg(p.width).arg(p.height).arg(p.rate), converted);
        // The bounds hold for each row, from 322x242 up to 1920x1080; a failure prints the rate
        // found.
        const qint64 bits = blurayBitRate(p);
        QVERIFY2(bits >= 2000000 && bits <= 30000000, qPrintable(QString::number(bits)));
    }
};

QTEST_GUILESS_MAIN(TestVideoFormats)
#include "tst_video_formats.moc"
