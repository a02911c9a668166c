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
    QString m_full;  // the mount point
    QString m_data;
};

void TestFullMedium::initTestCase()
{
    m_full = makeDir("full");
    const auto r = testsupport::run("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", m_full});
    if (r.exitCode != 0) {
        m_full.clear();
        QFAIL(qPrintable("mount -t tmpfs failed: " + r.output + "; this test needs root"));
    }
    writeFile(m_full + "/filler", QByteArray(3 << 20, 'f'));
    // 2 MB in twenty files, more than the 1 MB left.
    m_data = makeDir("data/Data");
    QRandomGenerator gen(7);
    for (int i = 0; i < 20; ++i) {
        QByteArray bytes(100000, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(gen.bounded(256));
        writeFile(m_data + QString("/piece%1.bin").arg(i), bytes);
    }
}

void TestFullMedium::cleanupTestCase()
{
    if (!m_full.isEmpty())
        ::umount2(QFile::encodeName(m_full).constData(), MNT_DETACH);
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
        const auto r = image
                           ? runHdiutil({"makehybrid", "-o", m_full + "/image.iso", m_data, "-iso", "-joliet"})
                           : runDrutil({"burn", "-folders", m_data, "-drive", "1"}, {"stdio:" + m_full + "/disc.iso"});
        QVERIFY2(r.exitCode == 1, qPrintable(QString("run %1: %2").arg(run).arg(r.output)));
        QVERIFY2(!lineWith(r.output, says).isEmpty(), qPrintable(r.output));
        QVERIFY2(!r.output.contains("UNIX-SIGNAL"), qPrintable(r.output));
        QCOMPARE(QDir(m_full).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    }
}

QTEST_GUILESS_MAIN(TestFullMedium)
#include "tst_full_medium.moc"
