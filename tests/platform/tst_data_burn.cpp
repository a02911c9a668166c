// Data discs and ISO images of a folder with awkward names and links: what drutil burns to
// a virtual DVD+R and to a stdio: drive, and what hdiutil makehybrid writes, are read back
// with xorriso, through Rock Ridge and through Joliet, and compared byte for byte with the
// folder.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <signal.h>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestDataBurn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void imageCarriesTheFolder_data();
    void imageCarriesTheFolder();
    void imageInsideItsOwnFolder();
    void newSessionOnAnAppendableDisc_data();
    void newSessionOnAnAppendableDisc();
    void failedImageLeavesEarlierOneUntouched_data();
    void failedImageLeavesEarlierOneUntouched();
    void aKilledImageIsClearedByTheNextRun();
    void refusedBurnsWriteNothing_data();
    void refusedBurnsWriteNothing();

private:
    QString m_source;
    QMap<QString, QByteArray> m_expected;  // what the disc must carry: path -> contents
    QStringList m_expectedFolders;
    QString m_longName1;
    QString m_longName2;
    QString m_uniqueLongName;
};

static QByteArray randomBytes(int n)
{
    QByteArray b(n + 3, Qt::Uninitialized);
    QRandomGenerator gen(static_cast<quint32>(n));
    gen.fillRange(reinterpret_cast<quint32*>(b.data()), qsizetype(b.size() / 4));
    b.truncate(n);
    return b;
}

void TestDataBurn::initTestCase()
{
    QVERIFY2(QFile::exists(drutil()) && QFile::exists(hdiutil()), "drutil and hdiutil must be built");
    m_source = makeDir("Holiday Photos 2024 – Ünïcødé");
    // Two names alike in their first 64 characters: Joliet must cut them apart.
    const QString stem = "This is a very long file name that goes on and on past sixty-four characters";
    m_longName1 = stem + " (first).dat";
    m_longName2 = stem + " (second).dat";
    m_uniqueLongName = "Zebra crossing at dawn, taken from the bridge over the river, uncropped original.txt";
    const QList<QPair<QString, QByteArray>> files{
        {"a file with spaces.txt", "spaces in the name\n"},
        {"Grüße/日本語のファイル.bin", randomBytes(100000)},
        {"emoji 😀 name.txt", "beyond the BMP\n"},
        {m_longName1, randomBytes(3000)},
        {m_longName2, randomBytes(5000)},
        {m_uniqueLongName, "cut to 64 in Joliet\n"},
        {"nested/deeper/deepest/file.txt", "deep\n"},
        {"empty.txt", ""},
        {"big random.bin", randomBytes(3 << 20)},
        // Larger than the ring buffer between the image generator and the writer, and than
        // the stretch of an image that is handed to the disk at a time.
        {"video/long clip.bin", randomBytes(40 << 20)},
    };
    for (const auto& [path, bytes] : files) {
        writeFile(m_source + "/" + path, bytes);
        m_expected.insert(path, bytes);
    }
    makeDir(m_source + "/empty folder");
    QVERIFY(QFile::link("a file with spaces.txt", m_source + "/link to file.txt"));
    QVERIFY(QFile::link("nested/deeper", m_source + "/linked folder"));
    QVERIFY(QFile::link("..", m_source + "/nested/deeper/loop"));
    QVERIFY(QFile::link("nowhere", m_source + "/broken link"));
    // Links are followed: the disc carries what the user sees, loops and dead links left out.
    m_expected.insert("link to file.txt", m_expected.value("a file with spaces.txt"));
    m_expected.insert("linked folder/deepest/file.txt", "deep\n");
    m_expectedFolders = {"Grüße",         "video",
                         "empty folder",  "nested",
                         "nested/deeper", "nested/deeper/deepest",
                         "linked folder", "linked folder/deepest"};
}

void TestDataBurn::imageCarriesTheFolder_data()
{
    QTest::addColumn<QString>("how");  // folder drive, stdio drive or makehybrid
    QTest::newRow("drutil burn to a virtual DVD+R") << "folder drive";
    QTest::newRow("drutil burn to a stdio: drive") << "stdio drive";
    QTest::newRow("hdiutil makehybrid") << "makehybrid";
}

void TestDataBurn::imageCarriesTheFolder()
{
    QFETCH(QString, how);
    const QString tag = QString(how).replace(' ', '-');
    QString image;
    testsupport::ToolResult r;
    if (how == "folder drive") {
        const QString drive = makeVirtualDrive("dvd", "DVD+R blank");
        r = runDrutil({"burn", m_source, "-drive", "1"}, {drive});
        image = drive + "/disc.iso";
        QCOMPARE(readMedium(drive), QString("DVD+R closed"));
        QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"disc.iso", "medium"}));
    } else if (how == "stdio drive") {
        image = makeDir("stdio") + "/disc.iso";
        r = runDrutil({"burn", m_source, "-drive", "1"}, {"stdio:" + image});
    } else {
        image = testsupport::home() + "/images/holiday.iso";
        makeDir("images");
        r = runHdiutil({"makehybrid", "-o", image, m_source, "-iso", "-joliet"});
        QCOMPARE(QDir(testsupport::home() + "/images").entryList(QDir::Files | QDir::Hidden),
                 QStringList({"holiday.iso"}));
    }
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains(QRegularExpression("Skipped nested/deeper/loop: .*loop")), qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Skipped broken link").isEmpty(), qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "100%").isEmpty(), qPrintable(r.output));

    // Volume id: the folder's name in d-characters.
    const QString volume = isoVolumeId(image);
    QVERIFY2(volume.startsWith("HOLIDAY_PHOTOS_2024"), qPrintable(volume));
    QVERIFY2(QRegularExpression("^[A-Z0-9_]{1,32}$").match(volume).hasMatch(), qPrintable(volume));

    // Rock Ridge: every name whole, every file and folder, nothing else.
    QStringList wanted;
    for (const QString& p : m_expected.keys())
        wanted << "/" + p;
    for (const QString& p : m_expectedFolders)
        wanted << "/" + p;
    wanted.sort();
    QCOMPARE(isoPaths(image, false), wanted);

    const QString rrOut = makeDir("extract-rr-" + tag);
    QVERIFY(isoExtract(image, rrOut, false));
    QCOMPARE(filesBelow(rrOut), m_expected);
    QVERIFY(QDir(rrOut + "/empty folder").exists());

    // Joliet: the same tree; names of up to 64 characters unchanged, longer ones cut to
    // 64 characters and the extension's dot (libisofs does not count the dot), the
    // extension kept, names alike after the cut numbered apart, contents right.
    const QStringList joliet = isoPaths(image, true);
    QCOMPARE(joliet.size(), wanted.size());
    const QString jOut = makeDir("extract-joliet-" + tag);
    QVERIFY(isoExtract(image, jOut, true));
    const QMap<QString, QByteArray> jolietFiles = filesBelow(jOut);
    QCOMPARE(jolietFiles.size(), m_expected.size());
    QList<QByteArray> longContents;
    for (auto it = jolietFiles.begin(); it != jolietFiles.end(); ++it) {
        if (m_expected.contains(it.key())) {
            QCOMPARE(it.value(), m_expected.value(it.key()));
        } else if (it.key().startsWith("Zebra")) {
            QVERIFY2(it.key().size() <= 65 && it.key().endsWith(".txt"), qPrintable(it.key()));
            QVERIFY(m_uniqueLongName.startsWith(it.key().chopped(4)));
            QCOMPARE(it.value(), m_expected.value(m_uniqueLongName));
        } else {
            QVERIFY2(it.key().startsWith(m_longName1.left(50)) && it.key().size() <= 65, qPrintable(it.key()));
            longContents << it.value();
        }
    }
    QCOMPARE(longContents.size(), 2);
    QVERIFY(longContents.contains(m_expected.value(m_longName1)));
    QVERIFY(longContents.contains(m_expected.value(m_longName2)));
    QVERIFY(joliet.contains("/emoji 😀 name.txt") && joliet.contains("/Grüße/日本語のファイル.bin"));
}

void TestDataBurn::imageInsideItsOwnFolder()
{
    // The application may be told to write image.iso into the folder it images.
    const QString folder = makeDir("self");
    writeFile(folder + "/photo.jpg", randomBytes(20000));
    const QString image = folder + "/image.iso";
    for (int round = 0; round < 2; ++round) {  // the second time an earlier image is there
        const auto r = runHdiutil({"makehybrid", "-o", image, folder, "-iso", "-joliet"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(isoPaths(image, false), QStringList({"/photo.jpg"}));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"image.iso", "photo.jpg"}));
    }
}

void TestDataBurn::newSessionOnAnAppendableDisc_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QStringList>("kept");  // what the earlier session left that stays
    QTest::newRow("CD-R with an audio session") << "CD-R appendable" << QStringList({"disc.bin", "disc.cue"});
}

void TestDataBurn::newSessionOnAnAppendableDisc()
{
    QFETCH(QString, medium);
    QFETCH(QStringList, kept);
    const QString drive = makeVirtualDrive(QString("append-") + QTest::currentDataTag(), medium);
    // Sessions of data after data are the business of tst_multisession.
    writeFile(drive + "/disc.bin", QByteArray(qsizetype(2352) * 75, '\0'));
    writeFile(drive + "/disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    const QString folder = makeDir("second session");
    writeFile(folder + "/added.txt", "added later\n");
    const auto r = runDrutil({"burn", folder, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readMedium(drive), medium.section(' ', 0, 0) + " closed");
    QCOMPARE(isoPaths(drive + "/disc.iso", false), QStringList({"/added.txt"}));
    for (const QString& f : kept)
        QVERIFY2(QFile::exists(drive + "/" + f), qPrintable(f));
}

void TestDataBurn::failedImageLeavesEarlierOneUntouched_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("missing folder") << "missing"
                                    << "does not exist";
    // A file size limit stops the write halfway, after the temporary file was made.
    QTest::newRow("write error halfway") << "limit"
                                         << "write error";
}

void TestDataBurn::failedImageLeavesEarlierOneUntouched()
{
    QFETCH(QString, why);
    QFETCH(QString, complaint);
    const QString dest = makeDir("earlier-" + why);
    const QByteArray earlier = "an earlier image";
    writeFile(dest + "/image.iso", earlier);
    const QString folder = why == "missing" ? testsupport::home() + "/no such folder" : m_source;
    const QString image = dest + "/image.iso";
    const testsupport::ToolResult r =
        why == "limit" ? testsupport::run("/bin/sh",
                                          {"-c", "ulimit -f 1024; exec \"$0\" makehybrid -o \"$1\" \"$2\" -iso -joliet",
                                           hdiutil(), image, folder},
                                          cLocaleEnv({}))
                       : runHdiutil({"makehybrid", "-o", image, folder, "-iso", "-joliet"});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
    QCOMPARE(readFile(image), earlier);
    QCOMPARE(QDir(dest).entryList(QDir::Files | QDir::Hidden), QStringList({"image.iso"}));
}

void TestDataBurn::aKilledImageIsClearedByTheNextRun()
{
    // Killed outright, no handler of hdiutil's runs: its temporary stays beside the image, under
    // the one name the next run of the same image takes over, which then leaves nothing else.
    const QString big = makeDir("killed/Big");
    {
        QFile f(big + "/zeros.bin");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(2LL << 30));
    }
    const QString dest = makeDir("killed/out");
    const QString image = dest + "/image.iso";
    const StoppedRun run = actOnceUnderWay(hdiutil(), {"makehybrid", "-o", image, big, "-iso", "-joliet"}, {},
                                           "phase=building percent=", [](qint64 pid) { ::kill(pid_t(pid), SIGKILL); });
    QVERIFY2(run.stoppedWhileRunning, run.output.constData());
    QCOMPARE(run.endedBySignal, SIGKILL);
    QCOMPARE(QDir(dest).entryList(QDir::Files | QDir::Hidden), QStringList({".image.iso.part"}));

    const QString small = makeDir("killed/Small");
    writeFile(small + "/small.txt", "small\n");
    const auto r = runHdiutil({"makehybrid", "-o", image, small, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(QDir(dest).entryList(QDir::Files | QDir::Hidden), QStringList({"image.iso"}));
    QCOMPARE(isoPaths(image, false), QStringList({"/small.txt"}));
}

void TestDataBurn::refusedBurnsWriteNothing_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("folder");  // relative to HOME
    QTest::addColumn<QString>("driveNumber");
    QTest::addColumn<bool>("sizeLimit");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("missing folder") << "DVD+R blank"
                                    << "not there"
                                    << "1" << false << "does not exist";
    QTest::newRow("medium too small") << "CD-R blank"
                                      << "too big"
                                      << "1" << false << "does not fit";
    QTest::newRow("closed disc") << "DVD+R closed"
                                 << "small"
                                 << "1" << false << "closed";
    QTest::newRow("closed rewritable") << "DVD-RW closed"
                                       << "small"
                                       << "1" << false << "erased";
    QTest::newRow("pressed disc") << "BD-ROM closed"
                                  << "small"
                                  << "1" << false << "pressed";
    QTest::newRow("no medium") << "none"
                               << "small"
                               << "1" << false << "no medium";
    QTest::newRow("unknown drive") << "DVD+R blank"
                                   << "small"
                                   << "2" << false << "no drive 2";
    QTest::newRow("write error") << "DVD+R blank"
                                 << "small"
                                 << "1" << true << "write error";
}

void TestDataBurn::refusedBurnsWriteNothing()
{
    QFETCH(QString, medium);
    QFETCH(QString, folder);
    QFETCH(QString, driveNumber);
    QFETCH(bool, sizeLimit);
    QFETCH(QString, complaint);

    const QString small = makeDir("small");
    writeFile(small + "/data.bin", randomBytes(2 << 20));
    const QString tooBig = makeDir("too big");
    {
        // 800 MB that take no disk space: more than a CD holds.
        QFile f(tooBig + "/sparse.bin");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(800LL * 1000 * 1000));
    }
    const QString drive = makeVirtualDrive(QString("refused-") + QTest::currentDataTag(), medium);
    const QString path = testsupport::home() + "/" + folder;
    const testsupport::ToolResult r =
        sizeLimit ? testsupport::run(
                        "/bin/sh",
                        {"-c", "ulimit -f 1024; exec \"$0\" burn \"$1\" -drive \"$2\"", drutil(), path, driveNumber},
                        cLocaleEnv({drive}))
                  : runDrutil({"burn", path, "-drive", driveNumber}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), medium);
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"medium"}));
}

QTEST_GUILESS_MAIN(TestDataBurn)
#include "tst_data_burn.moc"
