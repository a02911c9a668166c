// A disc the desktop has mounted: looking at it leaves it mounted; burning or erasing it
// unmounts it first (through UDisks2, or with umount2 as root), and a mount that cannot be
// undone is named and nothing is written. The disc is an ext4 file system on a loop device
// (this kernel mounts no ISO 9660) given as the pseudo-drive stdio:/dev/loopN; UDisks2 is a
// stand-in of the test's own on a private system bus. Needs root and loop devices.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

bool isMountPoint(const QString& folder) { return testsupport::run("mountpoint", {"-q", folder}).exitCode == 0; }

// The first bytes of a device.
QByteArray startOf(const QString& device)
{
    QFile f(device);
    return f.open(QIODevice::ReadOnly) ? f.read(1 << 20) : QByteArray();
}

// The ext4 file system is still there, its superblock at byte 1024 where an image burn or an
// erase would have written first, and no ISO 9660 volume descriptor was put at block 16.
bool stillExt4(const QString& device)
{
    const QByteArray start = startOf(device);
    return start.mid(1080, 2) == QByteArray("\x53\xef", 2) && start.mid(32769, 5) != "CD001";
}

// An ext4 file system in a file of HOME, attached to a free loop device and mounted on a folder
// whose name holds a space, as desktops name mount points after disc labels. Undone whatever
// the test did.
class MountedLoop {
public:
    explicit MountedLoop(const QString& name)
    {
        const QString image = testsupport::home() + "/" + name + ".ext4";
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(32 << 20)) {
            error = "cannot make " + image;
            return;
        }
        file.close();
        auto r = testsupport::run("mkfs.ext4", {"-q", "-F", image});
        if (r.exitCode != 0) {
            error = "mkfs.ext4 failed: " + r.output;
            return;
        }
        r = testsupport::run("losetup", {"--find", "--show", image});
        device = r.output.trimmed();
        if (r.exitCode != 0 || !device.startsWith("/dev/loop")) {
            error = "no loop device could be attached (losetup --find --show): " + r.output +
                    "; this test needs root and loop devices";
            device.clear();
            return;
        }
        mountPoint = makeDir("media/u/" + name + " DISC");
        r = testsupport::run("mount", {device, mountPoint});
        if (r.exitCode != 0)
            error = "mount " + device + " failed: " + r.output;
    }
    ~MountedLoop()
    {
        if (!mountPoint.isEmpty() && isMountPoint(mountPoint))
            ::umount2(QFile::encodeName(mountPoint).constData(), 0);
        if (!device.isEmpty())
            testsupport::run("losetup", {"-d", device});
    }
    MountedLoop(const MountedLoop&) = delete;
    MountedLoop& operator=(const MountedLoop&) = delete;

    QString drive() const { return "stdio:" + device; }
    // "/org/freedesktop/UDisks2/block_devices/loop3"
    QString udisksObject() const { return "/org/freedesktop/UDisks2/block_devices/" + device.mid(5); }

    QString device;
    QString mountPoint;
    QString error;  // empty once mounted
};

// Keeps a mount point busy as a file manager or a shell would.
class Holding {
public:
    Holding(const QString& mountPoint, const QString& how)
    {
        if (how == "an open file") {
            m_fd = ::open(QFile::encodeName(mountPoint + "/held").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        } else if (how == "the working folder") {
            m_previous = QDir::currentPath();
            QDir::setCurrent(mountPoint);
        }
    }
    ~Holding()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
    }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

private:
    int m_fd = -1;
    QString m_previous;
};

// Everyone may connect, own and call: the programs under test run as root or as nobody.
// (Plain literals: moc does not read raw strings holding quotes.)
const char* const kBusConfig = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig>\n"
                               "  <listen>unix:tmpdir=/tmp</listen>\n"
                               "  <auth>EXTERNAL</auth>\n"
                               "  <policy context=\"default\">\n"
                               "    <allow user=\"*\"/>\n"
                               "    <allow own=\"*\"/>\n"
                               "    <allow send_destination=\"*\"/>\n"
                               "    <allow receive_type=\"method_call\"/>\n"
                               "    <allow receive_type=\"method_return\"/>\n"
                               "    <allow receive_type=\"error\"/>\n"
                               "    <allow receive_type=\"signal\"/>\n"
                               "  </policy>\n"
                               "</busconfig>\n";

// A system bus of the test's own, handed to the programs through DBUS_SYSTEM_BUS_ADDRESS,
// with the stand-in for UDisks2 on it. mode "none": no bus at all.
class SystemBus {
public:
    SystemBus(const QString& mode, const QString& mountPoint)
    {
        m_previous = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        m_calls = testsupport::home() + "/udisks-calls";
        QFile::remove(m_calls);
        if (mode == "none") {
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(testsupport::home()) + "/no-bus");
            return;
        }
        const QString config = writeFile("bus.conf", kBusConfig);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address"});
        const QByteArray address = firstLine(m_daemon);
        if (address.isEmpty()) {
            error = "dbus-daemon gave no address";
            return;
        }
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
        m_stub.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_stub.start(TARNOVIX_UDISKS_STUB,
                     mode == "refuse" ? QStringList{m_calls, "refuse"} : QStringList{m_calls, "unmount", mountPoint});
        if (firstLine(m_stub) != "ready")
            error = "the stand-in for UDisks2 did not start";
    }
    ~SystemBus()
    {
        for (QProcess* p : {&m_stub, &m_daemon}) {
            p->kill();
            p->waitForFinished();
        }
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_previous);
    }
    SystemBus(const SystemBus&) = delete;
    SystemBus& operator=(const SystemBus&) = delete;

    // The object paths UDisks2 was asked to unmount.
    QStringList calls() const { return QString::fromUtf8(readFile(m_calls)).split('\n', Qt::SkipEmptyParts); }

    QString error;

private:
    static QByteArray firstLine(QProcess& p)
    {
        while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
        return p.readLine().trimmed();
    }

    QByteArray m_previous;
    QString m_calls;
    QProcess m_daemon;
    QProcess m_stub;
};

}  // namespace

class TestMounted : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lookingLeavesTheDiscMounted();
    void usingTheDiscAloneUnmountsItFirst_data();
    void usingTheDiscAloneUnmountsItFirst();
    void aMountThatStaysIsNamed_data();
    void aMountThatStaysIsNamed();

private:
    // "burn": an image burn of image_; "erase": a quick erase. Run as the test runs, or as
    // nobody: a desktop user, for whom umount2 is no way out.
    testsupport::ToolResult runCommand(const QString& command, const QString& drive, bool asNobody = false) const;
    QString m_image;  // an ISO image of files_
    QString m_files;
};

void TestMounted::initTestCase()
{
    QVERIFY2(geteuid() == 0, "tst_mounted attaches and mounts loop devices: it must run as root");
    m_files = makeDir("sources/Files");
    writeFile(m_files + "/a.txt", "alpha\n");
    m_image = testsupport::home() + "/files.iso";
    const auto r = runHdiutil({"makehybrid", "-o", m_image, m_files, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

testsupport::ToolResult TestMounted::runCommand(const QString& command, const QString& drive, bool asNobody) const
{
    QStringList line = command == "burn" ? QStringList{hdiutil(), "burn", m_image, "-drive", "1"}
                                         : QStringList{drutil(), "erase", "quick"};
    if (asNobody)
        line = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + line;
    return testsupport::run(line.takeFirst(), line, cLocaleEnv({drive}));
}

void TestMounted::lookingLeavesTheDiscMounted()
{
    MountedLoop disc("look");
    QVERIFY2(disc.error.isEmpty(), qPrintable(disc.error));
    SystemBus bus("unmount", disc.mountPoint);
    QVERIFY2(bus.error.isEmpty(), qPrintable(bus.error));
    // The file system on it is not one a session could be added to: a closed medium.
    const auto status = runDrutil({"status"}, {disc.drive()});
    QVERIFY2(status.exitCode == 0 && status.output.contains("Type:        DVD-RAM") &&
                 status.output.contains("Disc:        closed"),
             qPrintable(status.output));
    const auto list = runDrutil({"list"}, {disc.drive()});
    QVERIFY2(list.exitCode == 0 && list.output.contains("(" + disc.drive() + ")"), qPrintable(list.output));
    QVERIFY(isMountPoint(disc.mountPoint));
    QCOMPARE(bus.calls(), QStringList());
}

void TestMounted::usingTheDiscAloneUnmountsItFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("udisks");  // "unmount", "refuse" or "none" (no system bus)
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("burn, through UDisks2") << "burn"
                                           << "unmount" << false;
    QTest::newRow("burn, by umount2 when UDisks2 refuses") << "burn"
                                                           << "refuse" << false;
    QTest::newRow("burn, by umount2 with no system bus") << "burn"
                                                         << "none" << false;
    QTest::newRow("erase, through UDisks2") << "erase"
                                            << "unmount" << false;
    QTest::newRow("erase of a link to the device, by umount2") << "erase"
                                                               << "none" << true;
}

void TestMounted::usingTheDiscAloneUnmountsItFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, udisks);
    QFETCH(bool, throughLink);
    MountedLoop disc("alone");
    QVERIFY2(disc.error.isEmpty(), qPrintable(disc.error));
    SystemBus bus(udisks, disc.mountPoint);
    QVERIFY2(bus.error.isEmpty(), qPrintable(bus.error));
    QString drive = disc.drive();
    if (throughLink) {
        const QString link = testsupport::home() + "/disc-link";
        QFile::remove(link);
        QVERIFY(QFile::link(disc.device, link));
        drive = "stdio:" + link;
    }

    const auto r = runCommand(command, drive);
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Unmounted the disc at " + disc.mountPoint + ".").isEmpty(), qPrintable(r.output));
    QVERIFY(!isMountPoint(disc.mountPoint));
    QCOMPARE(bus.calls(), udisks == "none" ? QStringList() : QStringList{disc.udisksObject()});
    if (udisks == "refuse")
        QVERIFY2(!lineWith(r.output, "UDisks2 did not unmount the disc: Not authorized").isEmpty(),
                 qPrintable(r.output));

    if (command == "burn") {
        // What the device holds now is the image, from its first block.
        QCOMPARE(isoPaths(disc.drive(), false), QStringList({"/a.txt"}));
        const QByteArray written = readFile(m_image);
        QCOMPARE(startOf(disc.device).left(written.size()), written);
    } else {
        const auto status = runDrutil({"status"}, {disc.drive()});
        QVERIFY2(status.output.contains("Disc:        blank"), qPrintable(status.output));
    }
}

void TestMounted::aMountThatStaysIsNamed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("heldBy");  // what keeps the mount point busy, if anything
    QTest::addColumn<QString>("udisks");
    QTest::addColumn<bool>("asNobody");
    QTest::newRow("an open file, no system bus") << "burn"
                                                 << "an open file"
                                                 << "none" << false;
    QTest::newRow("the working folder, UDisks2 cannot either") << "burn"
                                                               << "the working folder"
                                                               << "unmount" << false;
    QTest::newRow("a user UDisks2 refuses") << "erase"
                                            << ""
                                            << "refuse" << true;
}

void TestMounted::aMountThatStaysIsNamed()
{
    QFETCH(QString, command);
    QFETCH(QString, heldBy);
    QFETCH(QString, udisks);
    QFETCH(bool, asNobody);
    MountedLoop disc("busy");
    QVERIFY2(disc.error.isEmpty(), qPrintable(disc.error));
    SystemBus bus(udisks, disc.mountPoint);
    QVERIFY2(bus.error.isEmpty(), qPrintable(bus.error));
    Holding hold(disc.mountPoint, heldBy);

    const auto r = runCommand(command, disc.drive(), asNobody);
    QCOMPARE(r.exitCode, 1);
    const QString says = "The disc is in use at " + disc.mountPoint + "; close what uses it and try again";
    QVERIFY2(!lineWith(r.output, says).isEmpty(), qPrintable(r.output));
    QVERIFY(isMountPoint(disc.mountPoint));
    QCOMPARE(bus.calls(), udisks == "none" ? QStringList() : QStringList{disc.udisksObject()});
    QVERIFY(stillExt4(disc.device));
}

QTEST_GUILESS_MAIN(TestMounted)
#include "tst_mounted.moc"
