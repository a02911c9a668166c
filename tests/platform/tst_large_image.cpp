// A file of 4.5 GiB does not fit ISO 9660's 4 GiB extents: the image must carry it whole
// (level 3, several extents). The source is sparse, and so is the image we write, so the
// test costs little disk space; xorriso extracts the file again for a byte comparison.

#include "PlatformTest.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

using namespace platformtest;

class TestLargeImage : public QObject {
    Q_OBJECT

private slots:
    void fileOverFourGiBIsCarriedWhole();
};

static bool sameContents(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 kChunk = 8 << 20;
    while (!fa.atEnd())
        if (fa.read(kChunk) != fb.read(kChunk))
            return false;
    return true;
}

void TestLargeImage::fileOverFourGiBIsCarriedWhole()
{
    const QString source = testsupport::makeDir("large");
    const QString big = source + "/huge video.bin";
    constexpr qint64 kSize = (4LL << 30) + (512LL << 20);
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(kSize));
        // Marks at the start, on both sides of the 4 GiB extent border and at the end.
        for (qint64 at : {0LL, (4LL << 30) - 4096, 4LL << 30, kSize - 4096}) {
            QVERIFY(f.seek(at));
            QCOMPARE(f.write(QByteArray(4096, char('A' + at % 23))), 4096LL);
        }
    }
    testsupport::writeFile(source + "/small.txt", "small\n");

    const QString image = testsupport::home() + "/large.iso";
    const auto r = runHdiutil({"makehybrid", "-o", image, source, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY(QFileInfo(image).size() > kSize);
    struct stat st {};
    QVERIFY(stat(QFile::encodeName(image).constData(), &st) == 0);
    QVERIFY2(st.st_blocks * 512LL < (64LL << 20), "the image should keep the source's holes");

    QCOMPARE(isoPaths(image, false), QStringList({"/huge video.bin", "/small.txt"}));
    QCOMPARE(isoPaths(image, true), QStringList({"/huge video.bin", "/small.txt"}));
    const QString out = testsupport::home() + "/extracted.bin";
    const auto x = testsupport::run(
        qEnvironmentVariable("TARNOVIX_XORRISO", "xorriso"),
        {"-abort_on", "FAILURE", "-indev", image, "-osirrox", "on:sparse=1m", "-extract", "/huge video.bin", out});
    QVERIFY2(x.exitCode == 0, qPrintable(x.output));
    QVERIFY(sameContents(out, big));
    QFile::remove(out);
    QFile::remove(image);
    QFile::remove(big);
}

QTEST_GUILESS_MAIN(TestLargeImage)
#include "tst_large_image.moc"
