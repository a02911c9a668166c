// A file that changes while it is written, cut short or grown by another program in the middle
// of a burn, fails the job with a line that names it and its size before and after, instead of
// a disc or image that holds zeros or a cut file in its place (and a checksum file that a
// verify would pass): the files of a data session to a folder drive or a stdio: drive, of an
// image by hdiutil makehybrid, and the image file of hdiutil burn. The program is stopped
// (SIGSTOP) as soon as its progress lines show the write begun, the file changed, and the program
// let go on (SIGCONT), so the change comes in the middle of the write every time. The files are
// sparse: hundreds of megabytes that take no disk space.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <signal.h>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::writeFile;

class TestChangedFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aFileChangedWhileWrittenFailsTheJob_data();
    void aFileChangedWhileWrittenFailsTheJob();
};

namespace {

constexpr qint64 kSize = 200000000;

bool makeSparse(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

}  // namespace

void TestChangedFiles::initTestCase()
{
    QVERIFY2(QFile::exists(drutil()) && QFile::exists(hdiutil()), "drutil and hdiutil must be built");
}

void TestChangedFiles::aFileChangedWhileWrittenFailsTheJob_data()
{
    QTest::addColumn<QString>("job");     // "folder drive", "stdio drive", "makehybrid", "image burn"
    QTest::addColumn<qint64>("becomes");  // the changed file's new size
    QTest::addColumn<QString>("now");     // as the failure line gives it
    for (const QString job : {"folder drive", "stdio drive", "makehybrid", "image burn"}) {
        QTest::addRow("%s, cut short", qPrintable(job)) << job << qint64(1000000) << "1.00 MB";
        QTest::addRow("%s, grown", qPrintable(job)) << job << qint64(300000000) << "300.00 MB";
    }
}

void TestChangedFiles::aFileChangedWhileWrittenFailsTheJob()
{
    QFETCH(QString, job);
    QFETCH(qint64, becomes);
    QFETCH(QString, now);
    const QString tag = QString(QTest::currentDataTag()).replace(QRegularExpression("[ ,]+"), "-");
    const QString data = makeDir(tag + "/Data");
    writeFile(data + "/notes.txt", "notes\n");
    QVERIFY(makeSparse(data + "/big.bin", kSize));
    const QString out = makeDir(tag + "/out");
    const QString sums = out + "/sums";

    QString program = drutil();
    QStringList args;
    QStringList drives;
    QString changed = data + "/big.bin";
    QString was = "200.00 MB";
    QString drive;
    if (job == "folder drive" || job == "stdio drive") {
        drive = job == "folder drive" ? makeVirtualDrive(tag, "DVD+R blank") : "stdio:" + out + "/disc.iso";
        drives = {drive};
        args = {"burn", "-checksums", sums, "-folders", data, "-drive", "1"};
    } else if (job == "makehybrid") {
        program = hdiutil();
        args = {"makehybrid", "-o", out + "/image.iso", data, "-iso", "-joliet"};
    } else {
        changed = testsupport::home() + "/" + tag + "/image.iso";
        const auto made = runHdiutil({"makehybrid", "-o", changed, data, "-iso", "-joliet"});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        was = "[0-9.]+ MB";
        drive = makeVirtualDrive(tag, "DVD+R blank");
        drives = {drive};
        program = hdiutil();
        args = {"burn", changed, "-checksums", sums, "-drive", "1"};
    }

    const QByteArray marker = job == "makehybrid" ? "phase=building percent=" : "phase=writing";
    const StoppedRun run = actOnceUnderWay(program, args, drives, marker, [&](qint64 pid) {
        ::kill(pid_t(pid), SIGSTOP);
        QFile::resize(changed, becomes);
        ::kill(pid_t(pid), SIGCONT);
    });
    QVERIFY2(run.stoppedWhileRunning, run.output.constData());
    QCOMPARE(run.exitCode, 1);
    const QString line = QRegularExpression::escape(changed) + " changed while it was written: it was " + was +
                         " and is now " + QRegularExpression::escape(now) + "$";
    QVERIFY2(QString::fromUtf8(run.output).contains(QRegularExpression(line, QRegularExpression::MultilineOption)),
             run.output.constData());
    QVERIFY2(!run.output.contains("Burnt ") && !run.output.contains("Created "), run.output.constData());

    // Nothing of it is kept: no checksum file, no image, no session.
    QVERIFY(!QFile::exists(sums));
    if (job == "folder drive" || job == "image burn") {
        QCOMPARE(readMedium(drive), QString("DVD+R blank"));
        QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList{"medium"});
    } else if (job == "stdio drive") {
        QVERIFY(isoPaths(out + "/disc.iso", false).isEmpty());
        const auto status = runDrutil({"status"}, drives);
        QVERIFY2(status.output.contains("Disc:        blank"), qPrintable(status.output));
    } else {
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestChangedFiles)
#include "tst_changed_files.moc"
