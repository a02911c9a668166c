// `-drive n` reaches the drive that `drutil list` numbers n: the order of the real drives, from
// the kernel's sr devices and the optical SCSI generic devices beyond them, and every command of
// both programs on virtual drives, libburn pseudo-drives and entries that are not there.

#include "drives/Drive.h"
#include "PlatformTest.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using namespace platformtest;
using tarnovix::platform::DriveEntry;
using tarnovix::platform::orderRealDrives;

class TestDriveNumbering : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void realDrivesKeepTheKernelsOrder_data();
    void realDrivesKeepTheKernelsOrder();
    void eachListedNumberReachesItsDrive();
    void numbersPastTheListAreRefused_data();
    void numbersPastTheListAreRefused();

private:
    QStringList m_entries;
    QString m_image;
    QMap<QString, QString> m_statusOf;  // entry -> what its status says
};

namespace {

// "address vendor" per drive: a table's short form.
std::vector<DriveEntry> entries(const QStringList& spec)
{
    std::vector<DriveEntry> v;
    for (const QString& s : spec) {
        DriveEntry e;
        e.address = s.section(' ', 0, 0).toStdString();
        e.vendor = s.section(' ', 1).toStdString();
        v.push_back(e);
    }
    return v;
}

QStringList described(const std::vector<DriveEntry>& v)
{
    QStringList out;
    for (const DriveEntry& e : v)
        out << QString::fromStdString(e.address + " " + e.vendor);
    return out;
}

// The address in parentheses at the end of a listing line.
QString addressOf(const QString& line)
{
    const QRegularExpressionMatch m = QRegularExpression("\\((.*)\\)$").match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

void TestDriveNumbering::initTestCase()
{
    const QString cd = makeVirtualDrive("Alpha", "CD-R blank");
    const QString dvd = makeVirtualDrive("Beta", "DVD+R closed");
    const QString files = testsupport::makeDir("pseudo");
    m_entries = {cd,
                 "stdio:" + files + "/first.iso",
                 testsupport::home() + "/drives/gone",
                 dvd,
                 "stdio:" + testsupport::home() + "/no-such-folder/x.iso",
                 "stdio:" + files + "/second.iso"};
    // What the status of each says; the second pseudo-drive holds a session, so that the two
    // are told apart.
    m_statusOf = {{m_entries[0], "Type:        CD-R"},    {m_entries[1], "Sessions:    0"},
                  {m_entries[2], "No Media Inserted"},    {m_entries[3], "Type:        DVD+R"},
                  {m_entries[4], "no-such-folder/x.iso"}, {m_entries[5], "Sessions:    1"}};
    const auto r = runDrutil({"burn", "-folders", cd, "-drive", "6"}, m_entries);
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    m_image = testsupport::home() + "/small.iso";
    const auto made = runHdiutil({"makehybrid", "-o", m_image, cd, "-iso", "-joliet"});
    QVERIFY2(made.exitCode == 0, qPrintable(made.output));
}

void TestDriveNumbering::realDrivesKeepTheKernelsOrder_data()
{
    QTest::addColumn<QStringList>("kernel");    // what /sys/class/block holds, in its own order
    QTest::addColumn<QStringList>("scanned");   // what libburn's scan found
    QTest::addColumn<QStringList>("numbered");  // drive 1, 2, ...
    QTest::newRow("by the device's number") << QStringList{"/dev/sr10 K", "/dev/sr2 K", "/dev/sr0 K"} << QStringList{}
                                            << QStringList{"/dev/sr0 K", "/dev/sr2 K", "/dev/sr10 K"};
    QTest::newRow("the scan names them") << QStringList{"/dev/sr1 sysfs", "/dev/sr0 sysfs"}
                                         << QStringList{"/dev/sr1 PLEXTOR", "/dev/sr0 HL-DT-ST"}
                                         << QStringList{"/dev/sr0 HL-DT-ST", "/dev/sr1 PLEXTOR"};
    QTest::newRow("a busy drive keeps its place")
        << QStringList{"/dev/sr0 sysfs", "/dev/sr1 sysfs"} << QStringList{"/dev/sr1 PLEXTOR"}
        << QStringList{"/dev/sr0 sysfs", "/dev/sr1 PLEXTOR"};
    QTest::newRow("libburn's own after the kernel's")
        << QStringList{"/dev/sr1 K"} << QStringList{"/dev/hdc ATA", "/dev/sr1 L", "/dev/hda ATA", "/dev/hdc ATA"}
        << QStringList{"/dev/sr1 L", "/dev/hda ATA", "/dev/hdc ATA"};
    QTest::newRow("none from the kernel")
        << QStringList{} << QStringList{"/dev/hdc ATA"} << QStringList{"/dev/hdc ATA"};
    QTest::newRow("none at all") << QStringList{} << QStringList{} << QStringList{};
}

void TestDriveNumbering::realDrivesKeepTheKernelsOrder()
{
    QFETCH(QStringList, kernel);
    QFETCH(QStringList, scanned);
    QFETCH(QStringList, numbered);
    const std::vector<DriveEntry> listed = orderRealDrives(entries(kernel), entries(scanned));
    QCOMPARE(described(listed), numbered);
    // A lookup that does not scan numbers the kernel's drives as the listing does.
    const std::vector<DriveEntry> unscanned = orderRealDrives(entries(kernel), {});
    QCOMPARE(unscanned.size(), std::size_t(kernel.size()));
    for (std::size_t i = 0; i < unscanned.size(); ++i)
        QCOMPARE(unscanned[i].address, listed[i].address);
}

void TestDriveNumbering::eachListedNumberReachesItsDrive()
{
    const auto list = runDrutil({"list"}, m_entries);
    QVERIFY2(list.exitCode == 0, qPrintable(list.output));
    const QStringList lines = list.output.split('\n', Qt::SkipEmptyParts).mid(1);
    QCOMPARE(lines.size(), m_entries.size());  // no real drive here: the entries alone
    for (int n = 1; n <= lines.size(); ++n) {
        const QString& line = lines[n - 1];
        QVERIFY2(line.startsWith(QString::number(n) + "  "), qPrintable(line));
        const QString entry = addressOf(line);
        QVERIFY2(m_statusOf.contains(entry), qPrintable(line));
        const QString drive = QString::number(n);

        const auto status = runDrutil({"status", "-drive", drive}, m_entries);
        QVERIFY2(status.output.contains(m_statusOf[entry]), qPrintable(drive + ": " + status.output));

        // The tray of drive n is the one that moves; a drive without one says whose it is.
        const auto tray = runDrutil({"tray", "eject", "-drive", drive}, m_entries);
        const bool folder = QFileInfo(entry).isDir();
        for (const QString& e : m_entries) {
            QVERIFY2(QFile::exists(e + "/tray") == (folder && e == entry), qPrintable(drive + ": " + tray.output));
            QFile::remove(e + "/tray");
        }
        if (!folder)
            QVERIFY2(tray.output.contains(entry), qPrintable(drive + ": " + tray.output));
    }
}

void TestDriveNumbering::numbersPastTheListAreRefused_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");  // the drive number follows
    for (const QString& number : QStringList{"0", "7", "x", "12"}) {
        QTest::newRow(qPrintable("status " + number)) << drutil() << QStringList{"status", "-drive", number};
        QTest::newRow(qPrintable("tray " + number)) << drutil() << QStringList{"tray", "close", "-drive", number};
        QTest::newRow(qPrintable("erase " + number)) << drutil() << QStringList{"erase", "quick", "-drive", number};
        QTest::newRow(qPrintable("burn " + number))
            << drutil() << QStringList{"burn", "-folders", testsupport::home(), "-drive", number};
    }
    QTest::newRow("image burn 7") << hdiutil() << QStringList{"burn", m_image, "-drive", "7"};
}

void TestDriveNumbering::numbersPastTheListAreRefused()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const auto r = testsupport::run(program, arguments, cLocaleEnv(m_entries));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains("no drive " + arguments.last() + ": drives are numbered 1 to 6 (see drutil list)"),
             qPrintable(r.output));
}

QTEST_GUILESS_MAIN(TestDriveNumbering)
#include "tst_drive_numbering.moc"
