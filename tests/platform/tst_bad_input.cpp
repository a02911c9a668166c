// drutil and hdiutil given what is not what it should be, each case with the smallest fixture
// that shows it: a state file of a folder drive that is sparse, a FIFO or holds escape
// characters; /dev/zero, FIFOs and device nodes as checksum input and output; stdio: drives on
// what is no disc; list entries that name no drive; a CUE sheet's FILE and a CD-TEXT sheet
// outside their folder; a WAV name that is a FIFO; checksum folders without room or writing.
// Every case ends at once with one clear line, and nothing is written that was not meant.
// Runs as root: device nodes are made with mknod, and small file systems mounted.

#include "PlatformTest.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <functional>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Result of one bounded run. The defaults describe a program that failed to start; exitCode means
// something only when ended is true, and output holds standard output and standard error together.
struct Outcome {
    bool ended = false;
    int exitCode = -1;
    QString output;
};

// Runs a utility with a bound: a case that hangs fails instead of holding up the suite.
Outcome runBounded(const QString& program, const QStringList& args, const QStringList& drives)
{
    // A process that outlives the bound and one that dies by a signal both come back with ended
    // false and exit code -1, so neither can pass for a refusal with exit code 1.
    QProcess p;
    p.setProcessEnvironment(cLocaleEnv(drives));
    // The cases look for their line in one text, whichever of the two streams it was printed on.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its standard input gets end of file at once instead of waiting for
    // someone to type.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    Outcome o;
    if (!p.waitForStarted())
        return o;
    // The bound is 20 000 ms. A crash finishes within it too, which is why the exit status is
    // asked as well.
    o.ended = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit;
    if (!o.ended) {
        // The killed process has to be waited for before p is destroyed; what it printed until
        // then can still be read below and goes into the failure message.
        p.kill();
        p.waitForFinished();
    }
    o.output = QString::fromUtf8(p.readAll());
    o.exitCode = o.ended ? p.exitCode() : -1;
    return o;
}

// Opening a FIFO to read blocks until a writer comes, and none does here, so a utility that opens
// before it looks at the file type runs into the bound of runBounded. QVERIFY returns without a
// value, so it needs a void function like this one and cannot stand directly in a fixture, which
// returns the arguments.
void makeFifo(const QString& path) { QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0); }

// A character device like the system's /dev/full (1, 7), in the test's own folder.
void makeFullDevice(const QString& path)
{
    // Making a device node is a privileged call, unlike mkfifo. Writes to this device fail for
    // lack of space, while replacing its name by a rename would succeed and destroy the node.
    QVERIFY2(::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0, "mknod needs root");
}

// Uses lstat, so the name itself must be the device: a plain file or a link put in its place gives
// false, as does a name that is gone.
bool isCharacterDevice(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A small file system of its own, of the given size, read-only or not.
QString mountTmpfs(const QString& dir, const QString& size, bool readOnly)
{
    // The mount point must exist before mount is called. With readOnly the file system is
    // read-only from the start, so it stays empty; an empty string is returned when the mount
    // fails.
    QDir().mkpath(dir);
    const QByteArray options = ("size=" + size).toLatin1();
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", readOnly ? MS_RDONLY : 0, options.constData()) !=
        0)
        return {};
    return dir;
}

// A WAV file of a second of silence.
QByteArray silentWav() { return cdWavHeader(44100 * 4) + QByteArray(qsizetype(44100) * 4, '\0'); }

// One row of the table. The fixture runs first, then the command it returned, then exitCode and
// says are compared, and last comes after, which may be empty. Rows are initialised by position,
// so the order of the fields here is the order of the values in each row.
struct Case {
    const char* name;
    // Makes the fixture under `dir`; returns the command's arguments (drutil unless the first
    // is "hdiutil") and fills the drive list.
    std::function<QStringList(const QString& dir, QStringList& drives)> fixture;
    // 1 where the command is refused, 0 where the bad item is left out with a message and the rest
    // is still done.
    int exitCode;
    const char* says;  // a part of the output
    // Checked afterwards: what must still hold (nothing written, no contents shown).
    std::function<void(const QString& dir, const Outcome&)> after;
};

// Stands in a file that a fixture links to from a WAV folder; finding it in the output would mean
// that the refusal had quoted the file's contents.
const QString kSecret = QStringLiteral("the-secret-line-of-another-file");

// Good data for a burn or an image, so that the one thing left to refuse is what the fixture got
// wrong.
QString alphaFolder(const QString& dir)
{
    writeFile(dir + "/Alpha/a.txt", "alpha\n");
    return dir + "/Alpha";
}

// The table is built once, on the first call, so a reference to a row stays valid and an index
// means the same row in the data function and in the test. Building it makes no files: a fixture
// runs when its own row is tested.
const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"medium file made sparse to 100 GB",
         [](const QString& dir, QStringList& drives) {
             // Folder drives lie under the common drives folder by name, not in the case's own
             // folder, so each row needs a drive name that no other row uses.
             const QString d = makeVirtualDrive("sparse", "DVD+R blank");
             // ReadWrite does not truncate: what the file held stays at its head and a hole of
             // nearly 100 GiB follows, which takes no disk space. The qint64 matters, since 100 <<
             // 30 does not fit in an int.
             QFile f(d + "/medium");
             if (f.open(QIODevice::ReadWrite))
                 f.resize(qint64(100) << 30);
             drives = {d};
             (void)dir;
             return QStringList{"status"};
         },
         1,
         "more than such a file can hold",
         {}},
        {"medium file that is a FIFO",
         [](const QString&, QStringList& drives) {
             const QString d = makeVirtualDrive("fifo-medium", "");
             // mkfifo fails on a name that exists, so a medium file has to go first.
             QFile::remove(d + "/medium");
             makeFifo(d + "/medium");
             drives = {d};
             return QStringList{"status"};
         },
         1,
         "/medium is a FIFO, not a file; it was not read",
         {}},
        {"tray file that is a FIFO",
         [](const QString&, QStringList& drives) {
             const QString d = makeVirtualDrive("fifo-tray", "CD-R blank");
             makeFifo(d + "/tray");
             drives = {d};
             return QStringList{"status"};
         },
         1,
         "/tray is a FIFO, not a file",
         {}},
        {"disc.cue that is a FIFO",
         [](const QString&, QStringList& drives) {
             const QString d = makeVirtualDrive("fifo-cue", "CD-R appendable");
             // Ten raw sectors of 2352 bytes, 23 520 bytes in all, so that the drive has a disc
             // image and the sheet beside it is what is wrong.
             writeFile(d + "/disc.bin", QByteArray(qsizetype(2352) * 10, '\0'));
             makeFifo(d + "/disc.cue");
             drives = {d};
             return QStringList{"status"};
         },
         1,
         "/disc.cue is a FIFO, not a file",
         {}},
        {"escape characters in a medium file",
         [](const QString&, QStringList& drives) {
             const QString d = makeVirtualDrive("escapes", "");
             // The file holds a real escape byte and a real bell byte. The expected text has
             // doubled backslashes: the characters must be shown spelled out, as \033 and \a, and
             // the check afterwards makes sure that neither raw byte reached the output.
             writeFile(d + "/medium", "DVD+R\033[31m\a blank\n");
             drives = {d};
             return QStringList{"status"};
         },
         1, "DVD+R\\033[31m\\a blank",
         [](const QString&, const Outcome& o) { QVERIFY(!o.output.contains('\033') && !o.output.contains('\a')); }},
        {"/dev/zero as checksums to verify",
         [](const QString&, QStringList& drives) {
             drives = {makeVirtualDrive("zero-sums", "DVD+R closed")};
             // /dev/zero has no end, so reading it to the end of file would not finish; its type
             // has to be looked at first.
             return QStringList{"verify", "-checksums", "/dev/zero"};
         },
         1,
         "the checksum file /dev/zero is a character device, not a file",
         {}},
        {"a FIFO as checksums to verify",
         [](const QString& dir, QStringList& drives) {
             makeFifo(dir + "/sums");
             drives = {makeVirtualDrive("fifo-sums", "DVD+R closed")};
             return QStringList{"verify", "-checksums", dir + "/sums"};
         },
         1,
         "is a FIFO, not a file",
         {}},
        {"a header-only checksum file",
         [](const QString& dir, QStringList& drives) {
             // A well-formed header that lists zero blocks. Comparing nothing finds no difference,
             // so the check afterwards makes sure that this is not reported as a verified disc.
             writeFile(dir + "/sums", "tarnovix-checksums 1\nstart 0\nblocks 0\n");
             drives = {makeVirtualDrive("empty-sums", "DVD+R closed")};
             return QStringList{"verify", "-checksums", dir + "/sums"};
         },
         1, "no blocks", [](const QString&, const Outcome& o) { QVERIFY(!o.output.contains("Verified")); }},
        {"a device node as the checksums of a burn",
         [](const QString& dir, QStringList& drives) {
             makeFullDevice(dir + "/full");
             drives = {makeVirtualDrive("node-sums", "DVD-R blank")};
             return QStringList{"burn", "-checksums", dir + "/full", "-folders", alphaFolder(dir)};
         },
         1, "is a character device: only a plain file is replaced",
         [](const QString& dir, const Outcome&) {
             // Both sides must be untouched: the node is still a device, not replaced by a file,
             // and the write-once disc is still blank, so the refusal came before the burn.
             QVERIFY(isCharacterDevice(dir + "/full"));
             QCOMPARE(readMedium(testsupport::home() + "/drives/node-sums"), QString("DVD-R blank"));
         }},
        {"a FIFO as the checksums of an image burn",
         [](const QString& dir, QStringList& drives) {
             makeFifo(dir + "/sums");
             const QString iso = dir + "/a.iso";
             // The image is made beforehand, so that the burn has a good source and stops at the
             // FIFO.
             runHdiutil({"makehybrid", "-o", iso, alphaFolder(dir), "-iso"});
             drives = {makeVirtualDrive("fifo-out", "DVD-R blank")};
             // The leading "hdiutil" chooses the program and is taken off before the run; it is
             // not an argument.
             return QStringList{"hdiutil", "burn", iso, "-checksums", dir + "/sums"};
         },
         1, "is a FIFO: only a plain file is replaced",
         [](const QString&, const Outcome&) {
             QCOMPARE(readMedium(testsupport::home() + "/drives/fifo-out"), QString("DVD-R blank"));
         }},
        {"a folder as the checksums of a burn",
         [](const QString& dir, QStringList& drives) {
             QDir().mkpath(dir + "/sums");
             drives = {makeVirtualDrive("folder-sums", "DVD-R blank")};
             return QStringList{"burn", "-checksums", dir + "/sums", "-folders", alphaFolder(dir)};
         },
         1,
         "is a folder: only a plain file is replaced",
         {}},
        {"a device node as makehybrid's image",
         [](const QString& dir, QStringList&) {
             makeFullDevice(dir + "/image.iso");
             // The drive list stays empty, as makehybrid writes an image file and is given no
             // drive.
             return QStringList{"hdiutil", "makehybrid", "-o", dir + "/image.iso", alphaFolder(dir), "-iso"};
         },
         1, "is a character device: only a plain file is replaced",
         [](const QString& dir, const Outcome&) { QVERIFY(isCharacterDevice(dir + "/image.iso")); }},
        {"a device node as the image of a copy",
         [](const QString& dir, QStringList& drives) {
             makeFullDevice(dir + "/copy.iso");
             const QString d = makeVirtualDrive("copied", "DVD-ROM closed");
             // Gives the closed disc contents to read, so that the refusal concerns the target of
             // the copy and not a missing disc image.
             runHdiutil({"makehybrid", "-o", d + "/disc.iso", alphaFolder(dir), "-iso"});
             drives = {d};
             return QStringList{"read", dir + "/copy.iso"};
         },
         1, "is a character device: only a plain file is replaced",
         [](const QString& dir, const Outcome&) { QVERIFY(isCharacterDevice(dir + "/copy.iso")); }},
        {"checksums in a read-only folder, a write-once disc",
         [](const QString& dir, QStringList& drives) {
             // Root passes over permission bits, so a folder without write permission would not
             // stop this test's programs; a read-only file system refuses root too.
             const QString ro = mountTmpfs(dir + "/ro", "1m", true);
             drives = {makeVirtualDrive("ro-sums", "DVD-R blank")};
             return QStringList{"burn", "-checksums", ro + "/sums", "-folders", alphaFolder(dir)};
         },
         1, "Read-only file system",
         [](const QString&, const Outcome& o) {
             QVERIFY(o.output.contains("nothing was written"));
             // A DVD-R can be written once, so a checksum file that cannot be made has to be found
             // out before the disc is touched.
             QCOMPARE(readMedium(testsupport::home() + "/drives/ro-sums"), QString("DVD-R blank"));
         }},
        {"checksums on a full file system, a write-once disc",
         [](const QString& dir, QStringList& drives) {
             // 300 000 blocks take 5 MB of checksums; the file system has 64 KiB.
             const QString small = mountTmpfs(dir + "/small", "64k", false);
             // An image that mounts (a small one's head), made long by a sparse tail.
             const QString image = dir + "/big.img";
             runHdiutil({"makehybrid", "-o", image, alphaFolder(dir), "-iso"});
             // Opened without truncating, so the file system at the head survives while the length
             // grows to 300 000 * 2048 = 614 400 000 bytes. The image lies beside the small file
             // system, not on it, so the checksums alone are short of room.
             QFile f(image);
             if (f.open(QIODevice::ReadWrite))
                 f.resize(qint64(300000) * 2048);
             drives = {makeVirtualDrive("full-sums", "DVD-R blank")};
             return QStringList{"hdiutil", "burn", image, "-checksums", small + "/sums"};
         },
         1, "there is no room for the checksum file",
         [](const QString&, const Outcome& o) {
             QVERIFY(o.output.contains("nothing was written"));
             QCOMPARE(readMedium(testsupport::home() + "/drives/full-sums"), QString("DVD-R blank"));
         }},
        {"a stdio: drive on a FIFO",
         [](const QString& dir, QStringList& drives) {
             makeFifo(dir + "/drive");
             drives = {"stdio:" + dir + "/drive"};
             return QStringList{"burn", "-folders", alphaFolder(dir)};
         },
         1,
         "is a FIFO, not a file or a block device that could hold a disc",
         {}},
        {"a stdio: drive on /dev/null",
         [](const QString&, QStringList& drives) {
             // Reading /dev/null gives end of file at once, so nothing would hang here: the case
             // needs the type of the file to be checked, not a time limit.
             drives = {"stdio:/dev/null"};
             return QStringList{"status"};
         },
         1,
         "is a character device, not a file or a block device that could hold a disc",
         {}},
        {"a bare stdio: entry and a file as a folder drive",
         [](const QString& dir, QStringList& drives) {
             writeFile(dir + "/not-a-folder", "x");
             // Two entries that cannot be drives come before a good one. They are reported and
             // left out, the command still succeeds, and the good drive is listed as number 1, so
             // the numbers count the drives kept and not the entries given.
             drives = {"stdio:", dir + "/not-a-folder", makeVirtualDrive("after", "CD-R blank")};
             return QStringList{"list"};
         },
         0, "names no file; it is left out",
         [](const QString&, const Outcome& o) {
             QVERIFY(o.output.contains("which is no folder; it is left out"));
             QVERIFY(o.output.contains("1  Virtual  after"));
         }},
        {"a CUE sheet whose FILE is outside its folder",
         [](const QString& dir, QStringList& drives) {
             // An absolute path to a file that a system normally has, so that the sheet is refused
             // for where the file lies and not because it is missing.
             writeFile(dir + "/sheet/copy.cue",
                       "FILE \"/etc/passwd\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
             drives = {makeVirtualDrive("cue-out", "CD-R blank")};
             return QStringList{"burn", "-cue", dir + "/sheet/copy.cue"};
         },
         1, "names the file /etc/passwd, which is not beside the sheet",
         [](const QString&, const Outcome&) {
             QCOMPARE(readMedium(testsupport::home() + "/drives/cue-out"), QString("CD-R blank"));
         }},
        {"a CUE sheet whose FILE climbs out",
         [](const QString& dir, QStringList& drives) {
             // The file exists and has 300 sectors, which at 75 a second is four seconds of sound.
             // Seen from the sheet's folder, ../outside.bin is exactly this file, so its place is
             // the one thing wrong with it.
             writeFile(dir + "/outside.bin", QByteArray(qsizetype(2352) * 300, '\1'));
             writeFile(dir + "/sheet/copy.cue",
                       "FILE \"../outside.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
             drives = {makeVirtualDrive("cue-up", "CD-R blank")};
             return QStringList{"burn", "-cue", dir + "/sheet/copy.cue"};
         },
         1,
         "which is not beside the sheet",
         {}},
        {"a CD-TEXT sheet linked out of its folder",
         [](const QString& dir, QStringList& drives) {
             writeFile(dir + "/private.txt", kSecret.toUtf8() + "\n");
             // A good track, without which the folder would hold no sound to burn and the command
             // could stop before it came to the CD-TEXT sheet.
             writeFile(dir + "/wavs/01.wav", silentWav());
             // The first argument is the target and the second the name of the link, so the
             // sheet's name lies in the folder while its contents lie one level above.
             QFile::link(dir + "/private.txt", dir + "/wavs/CD-TEXT.txt");
             drives = {makeVirtualDrive("cdtext-out", "CD-R blank")};
             return QStringList{"burn", "-audio", dir + "/wavs"};
         },
         1, "is a link out of its folder",
         [](const QString&, const Outcome& o) { QVERIFY(!o.output.contains(kSecret)); }},
        {"a WAV name that is a FIFO",
         [](const QString& dir, QStringList& drives) {
             // One good track beside the FIFO: the burn skips 02.wav, goes on with this one and
             // ends with exit code 0 and a count of one track.
             writeFile(dir + "/wavs/01.wav", silentWav());
             makeFifo(dir + "/wavs/02.wav");
             drives = {makeVirtualDrive("fifo-wav", "CD-R blank")};
             return QStringList{"burn", "-audio", dir + "/wavs"};
         },
         0, "Skipped 02.wav: it is a FIFO, not a file of sound",
         [](const QString&, const Outcome& o) { QVERIFY(o.output.contains("Burnt 1 audio track")); }},
    };
    return table;
}

}  // namespace

// Runs the table of cases as the data rows of one test function. The file systems that fixtures
// mount are collected while the rows run and detached together at the end.
class TestBadInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void endsAtOnceWithOneClearLine_data();
    void endsAtOnceWithOneClearLine();
    void cleanupTestCase();

private:
    // Mount points seen so far. They are kept in the object because a failing row leaves its
    // function early and could not undo its own mount.
    QStringList m_mounts;
};

void TestBadInput::initTestCase()
{
    // A failure here makes Qt Test run none of the rows, so a run without root gives this one
    // message instead of failures spread over the cases that need it.
    QVERIFY2(geteuid() == 0, "tst_bad_input makes device nodes and mounts small file systems: it must run as root");
}

void TestBadInput::endsAtOnceWithOneClearLine_data()
{
    // A row carries just its index, and the test looks the case up again: a Case holds
    // std::function members and is not a type registered for test data.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << int(i);
}

void TestBadInput::endsAtOnceWithOneClearLine()
{
    QFETCH(int, index);
    const Case& c = cases()[std::size_t(index)];
    // Each row gets a numbered folder of its own, so fixtures can use the same names, such as sums
    // or wavs, without meeting.
    const QString dir = makeDir("cases/" + QString::number(index));
    QStringList drives;
    QStringList args = c.fixture(dir, drives);
    // Noted before the first check, because a failing QVERIFY or QCOMPARE returns at once and the
    // mount would be forgotten. The two names are the ones fixtures pass to mountTmpfs; a fixture
    // that mounts under another name has to be added here.
    for (const char* sub : {"ro", "small"})
        if (QFileInfo(dir + "/" + sub).isDir())
            m_mounts << dir + "/" + QString::fromLatin1(sub);
    const bool image = !args.isEmpty() && args.first() == "hdiutil";
    if (image)
        args.removeFirst();
    const Outcome o = runBounded(image ? hdiutil() : drutil(), args, drives);
    // Comes first, as the exit code is -1 and the output may be cut short when the program did not
    // end by itself.
    QVERIFY2(o.ended, qPrintable("did not end: " + o.output));
    QCOMPARE(o.exitCode, c.exitCode);
    QVERIFY2(o.output.contains(QString::fromUtf8(c.says)), qPrintable(o.output));
    if (c.after)
        c.after(dir, o);
}

void TestBadInput::cleanupTestCase()
{
    // MNT_DETACH takes the mount out of the tree even while something still uses it. Until that is
    // done the folder is a mount point and cannot be removed.
    for (const QString& m : m_mounts)
        ::umount2(QFile::encodeName(m).constData(), MNT_DETACH);
}

// Supplies main with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_bad_input.moc"
