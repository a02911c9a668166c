// The medium words read from the project's own drive utility, on virtual drives: the texts
// the tests use elsewhere are literals, these are what the application really reads.

#include "core/drives/DriveListing.h"
#include "core/drives/DriveMenuTitles.h"
#include "core/drives/MediumStatus.h"
#include "support/TestHome.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QtTest>

using namespace testsupport;

class MediumStatusFromDrutilTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void statusWords_data();
    void statusWords();

private:
    QString m_drutil;
};

void MediumStatusFromDrutilTest::initTestCase()
{
    m_drutil = buildResources() + "/drutil";
    QVERIFY2(QFileInfo(m_drutil).isExecutable(), qPrintable(m_drutil + " is not built"));
}

void MediumStatusFromDrutilTest::statusWords_data()
{
    QTest::addColumn<QString>("medium");  // the virtual drive's medium file; empty: no file
    QTest::addColumn<QString>("tray");    // the tray file; empty: no file
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("writable");    // 1 writable, 0 not, -1 not asked
    QTest::addColumn<int>("reWritable");  // the same
    QTest::addColumn<QString>("kind");    // empty: not asked
    QTest::addColumn<QString>("summary"); // what the Drive menu says of the medium

    QTest::newRow("no medium file") << "" << "" << true << -1 << -1 << "" << "no disc";
    QTest::newRow("none") << "none" << "closed" << true << -1 << -1 << "" << "no disc";
    QTest::newRow("tray open") << "DVD+R blank" << "open" << true << -1 << -1 << "" << "no disc";
    QTest::newRow("blank DVD+R") << "DVD+R blank" << "closed" << false << 1 << -1 << "DVD" << "blank DVD+R";
    QTest::newRow("blank DVD-RW") << "DVD-RW blank" << "" << false << 1 << 1 << "DVD" << "blank DVD-RW";
    QTest::newRow("blank CD-R") << "CD-R blank" << "closed" << false << 1 << -1 << "CD" << "blank CD-R";
    QTest::newRow("appendable CD-RW") << "CD-RW appendable" << "" << false << 1 << 1 << "CD" << "appendable CD-RW";
    QTest::newRow("blank BD-R") << "BD-R blank" << "" << false << 1 << -1 << "BD" << "blank BD-R";
    QTest::newRow("closed BD-RE") << "BD-RE closed" << "" << false << -1 << 1 << "BD" << "closed BD-RE";
    QTest::newRow("closed CD-R") << "CD-R closed" << "" << false << 0 << 0 << "CD" << "closed CD-R";
    QTest::newRow("pressed DVD") << "DVD-ROM closed" << "" << false << 0 << 0 << "DVD" << "pressed DVD-ROM";
    QTest::newRow("pressed BD") << "BD-ROM closed" << "" << false << 0 << 0 << "BD" << "pressed BD-ROM";
}

void MediumStatusFromDrutilTest::statusWords()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    QFETCH(bool, empty);
    QFETCH(int, writable);
    QFETCH(int, reWritable);
    QFETCH(QString, kind);
    QFETCH(QString, summary);

    const QString folder = makeDir(QString("drives/%1").arg(QTest::currentDataTag()));
    if (!medium.isEmpty())
        writeFile(folder + "/medium", medium.toUtf8() + "\n");
    if (!tray.isEmpty())
        writeFile(folder + "/tray", tray.toUtf8() + "\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARNOVIX_VIRTUAL_DRIVES", folder);

    // Virtual drives are listed after any real one: the last record is this folder.
    const ToolResult listing = run(m_drutil, {"list"}, env);
    QVERIFY(listing.started);
    const DriveListing drives = readDriveListing(listing.output, QString());
    QVERIFY2(!drives.drives.isEmpty(), qPrintable(listing.output));
    const QString number = drives.drives.last().s_Drive_Number;

    const ToolResult status = run(m_drutil, {"status", "-drive", number}, env);
    QVERIFY(status.started);
    const QString text = status.output;
    QVERIFY2(isDriveEmpty(text) == empty, qPrintable(text));
    if (writable >= 0)
        QVERIFY2((isOneTimeWritable(text) || isReWritable(text)) == bool(writable), qPrintable(text));
    if (reWritable >= 0)
        QVERIFY2(isReWritable(text) == bool(reWritable), qPrintable(text));
    if (!kind.isEmpty())
        QVERIFY2(mediumKind(text) == kind, qPrintable(text));
    QCOMPARE(mediumSummary(text), summary);
    QCOMPARE(driveItemTitle("Virtual - dvd", text), "Virtual - dvd \u2014 " + summary);
}

QTEST_GUILESS_MAIN(MediumStatusFromDrutilTest)
#include "tst_medium_status_drutil.moc"
