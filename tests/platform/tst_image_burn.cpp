// hdiutil burn: a raw image to the medium of a named drive or, without one, of the first
// listed drive that can take it; too large an image, or one that holds no file system a
// disc reader mounts, is refused before anything is written.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    void burnsOnlyWhatAReaderMounts_data();
    void burnsOnlyWhatAReaderMounts();

private:
    QString m_image;
};

namespace {

QByteArray isoFromXorriso()
{
    const QString folder = makeDir("xorriso source");
    writeFile(folder + "/numbers.txt", QByteArray::number(1234567890).repeated(20000));
    writeFile(folder + "/sub/a.txt", "a");
    const QString image = testsupport::home() + "/xorriso.iso";
    const auto r = testsupport::run("xorriso", {"-as", "mkisofs", "-quiet", "-J", "-R", "-o", image, folder});
    return r.exitCode == 0 ? readFile(image) : QByteArray();
}

// 1024 blocks of 2048 bytes, made on a plain file: nothing is mounted.
QByteArray udfFromMkudffs()
{
    const QString mkudffs = QStandardPaths::findExecutable("mkudffs").isEmpty()
                                ? QStandardPaths::findExecutable("mkudffs", {"/usr/sbin", "/sbin"})
                                : QStandardPaths::findExecutable("mkudffs");
    const QString image = testsupport::home() + "/mkudffs.img";
    const auto r = testsupport::run(
        mkudffs, {"--media-type=hd", "--blocksize=2048", "--label=UDFTEST", "--new-file", image, "1024"});
    return r.exitCode == 0 ? readFile(image) : QByteArray();
}

// No maker of HFS+ volumes is packaged here: zeros with the volume header's signature
// ("H+", version 4) at 1 KiB, where a Mac looks for it.
QByteArray hfsPlusOnly()
{
    QByteArray bytes(1 << 20, '\0');
    bytes.replace(1024, 4, QByteArray("H+\0\4", 4));
    return bytes;
}

}  // namespace

void TestImageBurn::initTestCase()
{
    const QString folder = makeDir("Image Source");
    writeFile(folder + "/readme.txt", "an image to burn\n");
    writeFile(folder + "/data/values.bin", QByteArray(70000, 'v'));
    m_image = testsupport::home() + "/source.iso";
    const auto r = runHdiutil({"makehybrid", "-o", m_image, folder, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

void TestImageBurn::burnsToTheNamedDrive_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("medium");
    QTest::newRow(".iso on a DVD-R") << "iso"
                                     << "DVD-R blank";
    QTest::newRow(".img on a CD-RW") << "img"
                                     << "CD-RW blank";
    QTest::newRow(".dmg on a written DVD+RW") << "dmg"
                                              << "DVD+RW closed";
}

void TestImageBurn::burnsToTheNamedDrive()
{
    QFETCH(QString, extension);
    QFETCH(QString, medium);
    const QString image = testsupport::home() + "/copy." + extension;
    QFile::remove(image);
    QVERIFY(QFile::copy(m_image, image));
    const QString first = makeVirtualDrive(QString("first-") + QTest::currentDataTag(), "BD-R blank");
    const QString second = makeVirtualDrive(QString("second-") + QTest::currentDataTag(), medium);
    const auto r = runHdiutil({"burn", image, "-drive", "2"}, {first, second});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Burnt").isEmpty(), qPrintable(r.output));
    QCOMPARE(readFile(second + "/disc.iso"), readFile(m_image));
    QCOMPARE(readMedium(second), medium.section(' ', 0, 0) + " closed");
    QVERIFY(!QFile::exists(first + "/disc.iso"));
    QCOMPARE(isoPaths(second + "/disc.iso", false), QStringList({"/data", "/data/values.bin", "/readme.txt"}));
}

void TestImageBurn::withoutDriveTakesFirstThatCanTakeIt()
{
    const QStringList drives{makeVirtualDrive("auto-empty", "none"), makeVirtualDrive("auto-closed", "CD-R closed"),
                             makeVirtualDrive("auto-rom", "DVD-ROM"), makeVirtualDrive("auto-blank", "BD-R blank"),
                             makeVirtualDrive("auto-later", "DVD+R blank")};
    const auto r = runHdiutil({"burn", m_image}, drives);
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "drive 4").isEmpty(), qPrintable(r.output));
    QCOMPARE(readFile(drives[3] + "/disc.iso"), readFile(m_image));
    for (int i : {0, 1, 2, 4})
        QVERIFY(!QFile::exists(drives[i] + "/disc.iso"));
}

void TestImageBurn::refusals_data()
{
    QTest::addColumn<QString>("image");  // "source", "large", "missing", "packed"
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("larger than the CD") << "large"
                                        << "CD-R blank"
                                        << "does not fit";
    QTest::newRow("missing image") << "missing"
                                   << "DVD-R blank"
                                   << "does not exist";
    QTest::newRow("compressed macOS image") << "packed"
                                            << "DVD-R blank"
                                            << "compressed";
    QTest::newRow("closed disc") << "source"
                                 << "DVD+R closed"
                                 << "closed";
    QTest::newRow("disc with a session") << "source"
                                         << "CD-R appendable"
                                         << "blank disc";
    QTest::newRow("no medium") << "source"
                               << "none"
                               << "no medium";
}

void TestImageBurn::refusals()
{
    QFETCH(QString, image);
    QFETCH(QString, medium);
    QFETCH(QString, complaint);

    QString path = m_image;
    if (image == "missing") {
        path = testsupport::home() + "/nothing.iso";
    } else if (image == "large") {
        // A real image made long (sparse): its file system is sound, its size too large.
        path = testsupport::home() + "/large.img";
        QFile::remove(path);
        QVERIFY(QFile::copy(m_image, path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.resize(800LL * 1000 * 1000));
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

void TestImageBurn::burnsOnlyWhatAReaderMounts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("complaint");  // empty: burnt

    const QByteArray xorrisoIso = isoFromXorriso();
    QVERIFY2(xorrisoIso.size() > qint64(40) * 2048, "xorriso -as mkisofs made no image");
    const QByteArray udf = udfFromMkudffs();
    QVERIFY2(udf.size() == qint64(1024) * 2048, "mkudffs (udftools) made no image");
    QByteArray brokenPrimary = xorrisoIso;
    brokenPrimary[16 * 2048 + 84] = char(brokenPrimary[16 * 2048 + 84] ^ 0x40);  // the volume size's big-endian copy

    QTest::newRow("ISO from xorriso -as mkisofs") << xorrisoIso << "xorriso.iso"
                                                  << "";
    QTest::newRow("UDF from mkudffs") << udf << "udf.img"
                                      << "";
    QTest::newRow("hybrid from hdiutil makehybrid") << readFile(m_image) << "hybrid.dmg"
                                                    << "";
    QTest::newRow("text file") << QByteArray("Things to burn:\n - the holiday pictures\n").repeated(2000) << "list.iso"
                               << "holds text";
    QTest::newRow("zeros") << QByteArray(1 << 20, '\0') << "zeros.img"
                           << "only zeros";
    QTest::newRow("ISO cut to its first 16 sectors") << xorrisoIso.left(qsizetype(16) * 2048) << "cut.iso"
                                                     << "32 KiB on";
    QTest::newRow("ISO cut after its descriptors") << xorrisoIso.left(qsizetype(20) * 2048) << "cut.iso"
                                                   << "cut short";
    QTest::newRow("ISO with a damaged primary descriptor") << brokenPrimary << "damaged.iso"
                                                           << "primary volume descriptor is damaged";
    QTest::newRow("UDF cut before its partition ends") << udf.left(qsizetype(300) * 2048) << "cut.img"
                                                       << "cut short";
    QTest::newRow("HFS+ only") << hfsPlusOnly() << "mac.dmg"
                               << "HFS+ volume";
}

void TestImageBurn::burnsOnlyWhatAReaderMounts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, complaint);
    const QString image = writeFile(makeDir(QString("readable/") + QTest::currentDataTag()) + "/" + name, bytes);
    const QString drive = makeVirtualDrive(QString("reader-") + QTest::currentDataTag(), "CD-R blank");

    if (!complaint.isEmpty()) {
        // Refused before any drive is grabbed: a drive busy with another program is not
        // what the refusal is about.
        const int fd = ::open(QFile::encodeName(drive).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(fd >= 0 && flock(fd, LOCK_EX) == 0);
        const auto r = runHdiutil({"burn", image, "-drive", "1"}, {drive});
        ::close(fd);
        QVERIFY(r.exitCode != 0);
        const QString line = lineWith(r.output, "cannot burn");
        QVERIFY2(line.contains(complaint) && line.contains(name), qPrintable(r.output));
        QVERIFY2(!r.output.contains("busy"), qPrintable(r.output));
        QCOMPARE(readMedium(drive), QString("CD-R blank"));
        QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"medium"}));
        return;
    }
    const auto r = runHdiutil({"burn", image, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readMedium(drive), QString("CD-R closed"));
    QVERIFY(readFile(drive + "/disc.iso") == bytes);
}

QTEST_GUILESS_MAIN(TestImageBurn)
#include "tst_image_burn.moc"
