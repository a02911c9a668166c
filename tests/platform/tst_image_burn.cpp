// hdiutil burn: a raw image to the medium of a named drive or, without one, of the first
// listed drive that can take it; too large an image is refused before anything is written.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestImageBurn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void burnsToTheNamedDrive_data();
    void burnsToTheNamedDrive();
    void withoutDriveTakesFirstThatCanTakeIt();
    void refusals_data();
    void refusals();

private:
    QString image_;
};

void TestImageBurn::initTestCase()
{
    const QString folder = makeDir("Image Source");
    writeFile(folder + "/readme.txt", "an image to burn\n");
    writeFile(folder + "/data/values.bin", QByteArray(70000, 'v'));
    image_ = testsupport::home() + "/source.iso";
    const auto r = runHdiutil({"makehybrid", "-o", image_, folder, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

void TestImageBurn::burnsToTheNamedDrive_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("medium");
    QTest::newRow(".iso on a DVD-R") << "iso" << "DVD-R blank";
    QTest::newRow(".img on a CD-RW") << "img" << "CD-RW blank";
    QTest::newRow(".dmg on a written DVD+RW") << "dmg" << "DVD+RW closed";
}

void TestImageBurn::burnsToTheNamedDrive()
{
    QFETCH(QString, extension);
    QFETCH(QString, medium);
    const QString image = testsupport::home() + "/copy." + extension;
    QFile::remove(image);
    QVERIFY(QFile::copy(image_, image));
    const QString first = makeVirtualDrive(QString("first-") + QTest::currentDataTag(), "BD-R blank");
    const QString second = makeVirtualDrive(QString("second-") + QTest::currentDataTag(), medium);
    const auto r = runHdiutil({"burn", image, "-drive", "2"}, {first, second});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Burnt").isEmpty(), qPrintable(r.output));
    QCOMPARE(readFile(second + "/disc.iso"), readFile(image_));
    QCOMPARE(readMedium(second), medium.section(' ', 0, 0) + " closed");
    QVERIFY(!QFile::exists(first + "/disc.iso"));
    QCOMPARE(isoPaths(second + "/disc.iso", false), QStringList({"/data", "/data/values.bin", "/readme.txt"}));
}

void TestImageBurn::withoutDriveTakesFirstThatCanTakeIt()
{
    const QStringList drives{makeVirtualDrive("auto-empty", "none"), makeVirtualDrive("auto-closed", "CD-R closed"),
                             makeVirtualDrive("auto-rom", "DVD-ROM"), makeVirtualDrive("auto-blank", "BD-R blank"),
                             makeVirtualDrive("auto-later", "DVD+R blank")};
    const auto r = runHdiutil({"burn", image_}, drives);
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "drive 4").isEmpty(), qPrintable(r.output));
    QCOMPARE(readFile(drives[3] + "/disc.iso"), readFile(image_));
    for (int i : {0, 1, 2, 4})
        QVERIFY(!QFile::exists(drives[i] + "/disc.iso"));
}

void TestImageBurn::refusals_data()
{
    QTest::addColumn<QString>("image");  // "source", "large", "missing", "packed"
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("larger than the CD") << "large" << "CD-R blank" << "does not fit";
    QTest::newRow("missing image") << "missing" << "DVD-R blank" << "does not exist";
    QTest::newRow("compressed macOS image") << "packed" << "DVD-R blank" << "compressed";
    QTest::newRow("closed disc") << "source" << "DVD+R closed" << "closed";
    QTest::newRow("disc with a session") << "source" << "CD-R appendable" << "blank disc";
    QTest::newRow("no medium") << "source" << "none" << "no medium";
}

void TestImageBurn::refusals()
{
    QFETCH(QString, image);
    QFETCH(QString, medium);
    QFETCH(QString, complaint);

    QString path = image_;
    if (image == "missing") {
        path = testsupport::home() + "/nothing.iso";
    } else if (image == "large") {
        path = testsupport::home() + "/large.img";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(800LL * 1000 * 1000));  // sparse
    } else if (image == "packed") {
        path = testsupport::home() + "/packed.dmg";
        QByteArray bytes(4096, '\x5a');
        bytes.replace(bytes.size() - 512, 4, "koly");  // the trailer of a UDIF image
        writeFile(path, bytes);
    }
    const QString drive = makeVirtualDrive(QString("refused-") + QTest::currentDataTag(), medium);
    const auto r = runHdiutil({"burn", path, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), medium);
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"medium"}));
}

QTEST_GUILESS_MAIN(TestImageBurn)
#include "tst_image_burn.moc"
