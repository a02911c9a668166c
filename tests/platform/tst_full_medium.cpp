// A burn onto a medium that is full ends with its one line and exit status 1, every time: a
// data session that does not fit a stdio: drive on a full file system is refused after libisofs'
// generator thread has begun to fill the fifo, which must not outlive the refusal; an image
// that runs out of room as it is written fails likewise. The full file system is a tmpfs of
// 4 MB, 3 MB of it taken: mounting one needs root, and the test fails saying so otherwise.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/mount.h>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::writeFile;

class TestFullMedium : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aFullMediumFailsCleanlyEveryTime_data();
    void aFullMediumFailsCleanlyEveryTime();

private:
    QString full_;  // the mount point
    QString data_;
};

void TestFullMedium::initTestCase()
{
    full_ = makeDir("full");
    const auto r = testsupport::run("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", full_});
    if (r.exitCode != 0) {
        full_.clear();
        QFAIL(qPrintable("mount -t tmpfs failed: " + r.output + "; this test needs root"));
    }
    writeFile(full_ + "/filler", QByteArray(3 << 20, 'f'));
    // 2 MB in twenty files, more than the 1 MB left.
    data_ = makeDir("data/Data");
    QRandomGenerator gen(7);
    for (int i = 0; i < 20; ++i) {
        QByteArray bytes(100000, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(gen.bounded(256));
        writeFile(data_ + QString("/piece%1.bin").arg(i), bytes);
    }
}

void TestFullMedium::cleanupTestCase()
{
    if (!full_.isEmpty())
        ::umount2(QFile::encodeName(full_).constData(), MNT_DETACH);
}

void TestFullMedium::aFullMediumFailsCleanlyEveryTime_data()
{
    QTest::addColumn<bool>("image");  // hdiutil makehybrid onto the full file system, else a burn
    QTest::addColumn<QString>("says");
    QTest::newRow("data session to a stdio drive") << false << "the data does not fit: it takes";
    QTest::newRow("image by makehybrid") << true << "write error: No space left on device";
}

void TestFullMedium::aFullMediumFailsCleanlyEveryTime()
{
    QFETCH(bool, image);
    QFETCH(QString, says);
    // The refusal raced the generator thread's end: one run in a few crashed at exit.
    for (int run = 0; run < 20; ++run) {
        const auto r = image ? runHdiutil({"makehybrid", "-o", full_ + "/image.iso", data_, "-iso", "-joliet"})
                             : runDrutil({"burn", "-folders", data_, "-drive", "1"}, {"stdio:" + full_ + "/disc.iso"});
        QVERIFY2(r.exitCode == 1, qPrintable(QString("run %1: %2").arg(run).arg(r.output)));
        QVERIFY2(!lineWith(r.output, says).isEmpty(), qPrintable(r.output));
        QVERIFY2(!r.output.contains("UNIX-SIGNAL"), qPrintable(r.output));
        QCOMPARE(QDir(full_).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    }
}

QTEST_GUILESS_MAIN(TestFullMedium)
#include "tst_full_medium.moc"
