// drutil list, status, erase and tray on virtual drives, through every state a drive and
// its medium can be in; each status text read the way the application reads it. Erases
// run through libburn's pseudo-drive on the drive's image, which is read back afterwards.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platformtest;
using testsupport::readFile;
using testsupport::writeFile;

// Runs drutil against virtual drives, which are folders on disk, and judges it by exit code, by
// text and by the files left behind. A test makes its drive folders, hands their paths to drutil
// as the drive list, and addresses them by position, so `-drive 1` is the first path passed. A
// slot ending in _data fills the table whose rows the slot of the same name runs through, one
// fresh drive per row. Most checks follow a change with a second drutil run or a read of the
// folder, so that a state merely printed, but not stored, is caught. The class holds no state;
// tests share just the ISO image cached in oldImage().
class TestDrutilMedia : public QObject {
    Q_OBJECT

private slots:
    void statusAsTheApplicationReadsIt_data();
    void statusAsTheApplicationReadsIt();
    void statusNamesTheMediumKind();
    void listHasFixedColumns();
    void listWithoutDrivesIsHeaderOnly();
    void listReadsTheVirtualDrivesFile();
    void unknownDriveNumbers_data();
    void unknownDriveNumbers();
    void erase_data();
    void erase();
    void eraseLeavesNothingOfTheImage_data();
    void eraseLeavesNothingOfTheImage();
    void eraseRefusesWhatIsNotAPlainFile_data();
    void eraseRefusesWhatIsNotAPlainFile();
    void eraseThatCouldNotWriteIsAFailure();
    void trayOpensAndCloses();
    void busyDriveIsReportedNotWaitedFor();
    void damagedMediumFileIsReported();
};

// The folder name carries every kind word: the status text must name only the medium,
// or a CD in a drive called like this would read as a DVD.
static const char* const kTrickyName = "DVD-RW DRU-830A BD CD";

// Each row is a medium text and a tray text with the reading they must give. An open tray
// overrules the medium, a write-once disc loses writability once closed, and a rewritable one
// keeps at least "erasable".
void TestDrutilMedia::statusAsTheApplicationReadsIt_data()
{
    QTest::addColumn<QString>("medium");  // null: no medium file at all
    QTest::addColumn<QString>("tray");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("erasable");
    QTest::addColumn<QString>("kind");
    // The Writability line as the user reads it: what can be done with the disc now.
    QTest::addColumn<QString>("writability");
    // Three ways of not being writable now: a closed write-once disc is final, a closed CD-RW or
    // DVD-RW can be erased first, and a pressed disc never was writable.
    const QString closed = "read-only (the disc is closed)";
    const QString erasable = "erasable (the disc is closed: erase it to write it again)";
    const QString pressed = "read-only (a pressed disc)";

    // A drive folder without a medium file and one whose medium says "none" must read alike, as an
    // empty drive with no writability text.
    QTest::newRow("no medium file") << QString() << "" << true << false << false << "Other"
                                    << "";
    QTest::newRow("none") << "none"
                          << "" << true << false << false << "Other"
                          << "";
    // The same blank DVD+R as in the next row: behind an open tray it counts as no disc at all,
    // with kind "Other", and once the tray is closed it is a writable DVD again.
    QTest::newRow("tray open") << "DVD+R blank"
                               << "open" << true << false << false << "Other"
                               << "";
    QTest::newRow("tray closed") << "DVD+R blank"
                                 << "closed" << false << true << false << "DVD"
                                 << "writable";
    QTest::newRow("CD-R blank") << "CD-R blank"
                                << "" << false << true << false << "CD"
                                << "writable";
    QTest::newRow("CD-R appendable") << "CD-R appendable"
                                     << "" << false << true << false << "CD"
                                     << "writable";
    QTest::newRow("CD-R closed") << "CD-R closed"
                                 << "" << false << false << false << "CD" << closed;
    QTest::newRow("CD-RW blank") << "CD-RW blank"
                                 << "" << false << true << true << "CD"
                                 << "writable, erasable";
    QTest::newRow("CD-RW appendable") << "CD-RW appendable"
                                      << "" << false << true << true << "CD"
                                      << "writable, erasable";
    QTest::newRow("CD-RW closed") << "CD-RW closed"
                                  << "" << false << false << true << "CD" << erasable;
    QTest::newRow("DVD-R blank") << "DVD-R blank"
                                 << "" << false << true << false << "DVD"
                                 << "writable";
    QTest::newRow("DVD+R appendable") << "DVD+R appendable"
                                      << "" << false << true << false << "DVD"
                                      << "writable";
    QTest::newRow("DVD+R closed") << "DVD+R closed"
                                  << "" << false << false << false << "DVD" << closed;
    QTest::newRow("DVD-RW closed") << "DVD-RW closed"
                                   << "" << false << false << true << "DVD" << erasable;
    // Unlike the DVD-RW above, a closed DVD+RW is still writable, because it is overwritten in
    // place and needs no erase first.
    QTest::newRow("DVD+RW closed") << "DVD+RW closed"
                                   << "" << false << true << true << "DVD"
                                   << "writable, erasable";
    QTest::newRow("BD-R blank") << "BD-R blank"
                                << "" << false << true << false << "BD"
                                << "writable";
    QTest::newRow("BD-R closed") << "BD-R closed"
                                 << "" << false << false << false << "BD" << closed;
    QTest::newRow("BD-RE appendable") << "BD-RE appendable"
                                      << "" << false << true << true << "BD"
                                      << "writable, erasable";
    QTest::newRow("CD-ROM") << "CD-ROM closed"
                            << "" << false << false << false << "CD" << pressed;
    // No state word follows the kind here, while the CD-ROM and BD-ROM rows have "closed"; a
    // pressed disc reads the same either way.
    QTest::newRow("DVD-ROM") << "DVD-ROM"
                             << "" << false << false << false << "DVD" << pressed;
    QTest::newRow("BD-ROM") << "BD-ROM closed"
                            << "" << false << false << false << "BD" << pressed;
}

void TestDrutilMedia::statusAsTheApplicationReadsIt()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    QFETCH(bool, empty);
    QFETCH(bool, writable);
    QFETCH(bool, erasable);
    QFETCH(QString, kind);
    QFETCH(QString, writability);

    // The row's tag is part of the name, so a row never meets the folder of another, and the tag
    // adds further kind words that the status must not pick up.
    const QString drive = makeVirtualDrive(QString(kTrickyName) + " " + QTest::currentDataTag(), medium, tray);
    const auto r = runDrutil({"status", "-drive", "1"}, {drive});
    QCOMPARE(r.exitCode, 0);
    const AppView v = appView(r.output);
    QCOMPARE(v.empty, empty);
    // oneTimeWritable is compared with "can be written now" for every kind, so it is expected true
    // for a blank CD-RW too, together with reWritable.
    QCOMPARE(v.oneTimeWritable, writable);
    QCOMPARE(v.reWritable, erasable);
    QCOMPARE(v.kind, kind);
    // Vendor and product belong to the listing. If the status repeated them, the kind words in the
    // drive's name would reach the application's search for the kind.
    QVERIFY2(!r.output.contains("Virtual") && !r.output.contains("DRU-830A"), qPrintable(r.output));
    // section(':', 1) keeps everything after the first colon, so a text with a colon of its own,
    // such as "erasable (the disc is closed: erase it ...)", is compared whole.
    QCOMPARE(lineWith(r.output, "Writability:").section(':', 1).trimmed(), writability);
}

void TestDrutilMedia::statusNamesTheMediumKind()
{
    // Shown verbatim by the Disc Information box: the exact kind, sessions and space.
    const QString drive = makeVirtualDrive("plain", "DVD-RW appendable");
    // Exactly 5 blocks of 2048 bytes, 10240 bytes in all, which makes the used and free figures
    // below predictable.
    writeFile(drive + "/disc.iso", QByteArray(qsizetype(5) * 2048, 'x'));
    const auto r = runDrutil({"status", "-drive", "1"}, {drive});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(lineWith(r.output, "Type:").section(':', 1).trimmed(), QString("DVD-RW"));
    QCOMPARE(lineWith(r.output, "Sessions:").section(':', 1).trimmed(), QString("1"));
    QVERIFY2(lineWith(r.output, "Space Used:").contains("(5 blocks)"), qPrintable(r.output));
    // Used and free must add up: 2295099 + 5 = 2295104 blocks. An image that was counted as used
    // but not taken off the free space would show here.
    QVERIFY2(lineWith(r.output, "Space Free:").contains("(2295099 blocks)"), qPrintable(r.output));
}

void TestDrutilMedia::listHasFixedColumns()
{
    // The middle name has 29 characters, more than the 18 read as the product, and some of them
    // take several bytes in UTF-8. Columns padded or cut by bytes would shift what follows, or
    // split a character.
    const QStringList names{"Burner", "Brännare 日本語 with a long name", "x"};
    QStringList drives;
    for (const QString& n : names)
        drives << makeVirtualDrive(n, "none");
    const auto r = runDrutil({"list"}, drives);
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.output.split('\n');
    QVERIFY2(lines.size() >= 4, qPrintable(r.output));
    for (int i = 0; i < names.size(); ++i) {
        // The application's reading: number at 0, vendor 3..11, product 12..29, trimmed.
        const QString& line = lines[i + 1];
        QCOMPARE(line.mid(0, 1), QString::number(i + 1));
        QCOMPARE(line.mid(3, 9).trimmed(), QString("Virtual"));
        const QString product = line.mid(12, 18).trimmed();
        // The product may be cut to fit its column, so a non-empty beginning of the name is
        // enough; the full path must still be on the line, as it is what tells two drives with
        // equal beginnings apart.
        QVERIFY2(!product.isEmpty() && names[i].startsWith(product), qPrintable(line));
        QVERIFY2(line.contains(drives[i]), qPrintable(line));
    }
    // Empty parts were kept when splitting: header, three drives, and then the empty piece after
    // the last newline. Text here would mean a fourth entry.
    QVERIFY(lines[4].isEmpty());
}

void TestDrutilMedia::listWithoutDrivesIsHeaderOnly()
{
    const auto r = runDrutil({"list"}, {});
    QCOMPARE(r.exitCode, 0);
    // One newline that is not the first character means one line with text in it: the header is
    // printed even when there is nothing to number.
    QCOMPARE(r.output.count('\n'), 1);
    QVERIFY(!r.output.startsWith('\n'));
}

void TestDrutilMedia::listReadsTheVirtualDrivesFile()
{
    const QString a = makeVirtualDrive("from-file-a", "CD-R blank");
    const QString b = makeVirtualDrive("from-file-b", "BD-R blank");
    // The blank line and the comment sit between the two paths on purpose: neither may take a
    // drive number, or the second drive would no longer be number 2.
    writeFile(".config/Quillanbrook/virtual-drives", (a + "\n\n# a comment\n" + b + "\n").toUtf8());
    QProcessEnvironment env = cLocaleEnv({});
    // The list must come from the file alone, so the variable that could name drives is removed.
    // HOME points to the test's own folder, and without XDG_CONFIG_HOME the configuration is
    // looked for in .config below it.
    env.remove("TARNOVIX_VIRTUAL_DRIVES");
    env.insert("HOME", testsupport::home());
    env.remove("XDG_CONFIG_HOME");
    const auto list = testsupport::run(drutil(), {"list"}, env);
    // Header plus two drives.
    QCOMPARE(list.output.count('\n'), 3);
    QVERIFY(list.output.contains(a) && list.output.contains(b));
    // The second path holds the BD-R and the first a CD-R, so the kind "BD" proves that numbers
    // follow the order of the lines in the file.
    const auto status = testsupport::run(drutil(), {"status", "-drive", "2"}, env);
    QCOMPARE(appView(status.output).kind, QString("BD"));
}

void TestDrutilMedia::unknownDriveNumbers_data()
{
    QTest::addColumn<QString>("number");
    // Two drives are passed, so 3 is the first number beyond them. The last row gives -drive an
    // argument that is there but empty.
    QTest::newRow("past the end") << "3";
    QTest::newRow("zero") << "0";
    QTest::newRow("not a number") << "x";
    QTest::newRow("empty") << "";
}

void TestDrutilMedia::unknownDriveNumbers()
{
    QFETCH(QString, number);
    const QStringList drives{makeVirtualDrive("one", "CD-R blank"), makeVirtualDrive("two", "CD-R blank")};
    for (const QStringList& args :
         {QStringList{"status", "-drive", number}, QStringList{"tray", "eject", "-drive", number},
          QStringList{"erase", "quick", "-drive", number}}) {
        const auto r = runDrutil(args, drives);
        QVERIFY2(r.exitCode != 0, qPrintable(args.join(' ')));
        QVERIFY2(!lineWith(r.output, "no drive").isEmpty(), qPrintable(r.output));
        // A number without a drive must not pass for a drive without a disc: the application would
        // then show an empty drive that does not exist.
        QVERIFY2(lineWith(r.output, "Writability:").isEmpty() && !r.output.contains("No Media Inserted"),
                 qPrintable(r.output));
    }
}

// Rewritable kinds are erased in either mode, while write-once and pressed discs, an empty drive
// and an open tray are refused, each with a complaint that gives the reason.
void TestDrutilMedia::erase_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("tray");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("erases");
    QTest::addColumn<QString>("complaint");  // for a refusal

    QTest::newRow("CD-RW closed, full") << "CD-RW closed"
                                        << ""
                                        << "full" << true << "";
    QTest::newRow("CD-RW appendable, quick") << "CD-RW appendable"
                                             << ""
                                             << "quick" << true << "";
    QTest::newRow("DVD-RW closed, quick") << "DVD-RW closed"
                                          << ""
                                          << "quick" << true << "";
    QTest::newRow("DVD+RW closed, full") << "DVD+RW closed"
                                         << ""
                                         << "full" << true << "";
    QTest::newRow("BD-RE closed, quick") << "BD-RE closed"
                                         << ""
                                         << "quick" << true << "";
    QTest::newRow("CD-R closed") << "CD-R closed"
                                 << ""
                                 << "full" << false << "cannot be erased";
    QTest::newRow("DVD+R appendable") << "DVD+R appendable"
                                      << ""
                                      << "quick" << false << "cannot be erased";
    QTest::newRow("DVD-ROM") << "DVD-ROM closed"
                             << ""
                             << "full" << false << "cannot be erased";
    QTest::newRow("no medium") << "none"
                               << ""
                               << "quick" << false << "no medium";
    // The medium is the one erased in the first row, so the tray alone causes this refusal, and
    // the complaint is the same as for an empty drive.
    QTest::newRow("tray open") << "CD-RW closed"
                               << "open"
                               << "quick" << false << "no medium";
}

void TestDrutilMedia::erase()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    QFETCH(QString, mode);
    QFETCH(bool, erases);
    QFETCH(QString, complaint);

    const QString drive = makeVirtualDrive(QTest::currentDataTag(), medium, tray);
    const QByteArray written(qsizetype(4) * 2048, 'd');
    // Both forms of written content are planted, a data image and an audio file with its cue
    // sheet. An erase must remove all three files and a refusal must keep all three.
    writeFile(drive + "/disc.iso", written);
    writeFile(drive + "/disc.bin", QByteArray(2352, 'a'));
    writeFile(drive + "/disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");

    const auto r = runDrutil({"erase", mode, "-drive", "1"}, {drive});
    if (erases) {
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QVERIFY2(!lineWith(r.output, "Erased").isEmpty(), qPrintable(r.output));
        // The kind survives and the state changes: "CD-RW closed" becomes "CD-RW blank".
        QCOMPARE(readMedium(drive), medium.section(' ', 0, 0) + " blank");
        QVERIFY(QDir(drive).entryList({"disc.*"}, QDir::Files).isEmpty());
        // A new process has only the folder to go by, so this shows that the blank state was
        // stored and that no used blocks are still counted.
        const auto status = runDrutil({"status", "-drive", "1"}, {drive});
        QVERIFY(appView(status.output).oneTimeWritable);
        QVERIFY(lineWith(status.output, "Space Used:").contains("(0 blocks)"));
    } else {
        QVERIFY(r.exitCode != 0);
        QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
        // A refusal has to come before the first change, so the medium text, the image's bytes and
        // the audio pair are all as they were.
        QCOMPARE(readMedium(drive), medium);
        QCOMPARE(readFile(drive + "/disc.iso"), written);
        QVERIFY(QFile::exists(drive + "/disc.bin") && QFile::exists(drive + "/disc.cue"));
    }
}

namespace {

// An ISO image of a few hundred kilobytes made by xorriso, so that a quick erase (64 KiB)
// and a full one differ.
QByteArray oldImage()
{
    // Made once and then shared, as running xorriso for every row would be slow. A failed run
    // leaves it empty, so the next call tries again, and callers that depend on the size check it.
    static QByteArray image;
    if (image.isEmpty()) {
        const QString folder = testsupport::makeDir("old image");
        // 13 bytes repeated 20000 times are 260000 bytes, and the picture adds 70000. That alone
        // is well over the 3 x 65536 = 196608 bytes the tests ask for.
        writeFile(folder + "/letters.txt", QByteArray("Dear reader,\n").repeated(20000));
        writeFile(folder + "/photos/one.jpg", QByteArray(70000, 'p'));
        const QString path = testsupport::home() + "/old.iso";
        const auto r = testsupport::run("xorriso", {"-as", "mkisofs", "-quiet", "-R", "-J", "-o", path, folder});
        if (r.exitCode == 0)
            image = readFile(path);
    }
    return image;
}

QByteArray readWhole(int fd)
{
    // pread takes its own offset, so the result does not depend on where the descriptor stands.
    // Reading stops at the end of the file or at an error, with the bytes gathered so far.
    QByteArray bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
        at += n;
    }
}

// True for an empty array as well, since 0 equals 0, so a caller that expects zeros has to check
// the length too.
bool onlyZeros(const QByteArray& bytes) { return bytes.count('\0') == bytes.size(); }

}  // namespace

void TestDrutilMedia::eraseLeavesNothingOfTheImage_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("mode");
    // Media that are overwritten in place (DVD+RW, BD-RE, DVD-RAM) keep their length and get
    // zeros, throughout or over the first 64 KiB. The file of a CD-RW or DVD-RW ends up with no
    // bytes at all, in quick mode too.
    QTest::addColumn<QString>("leftOver");  // of the file that was the medium: "zeros", "zeros over 64 KiB", "nothing"

    QTest::newRow("DVD+RW, full") << "DVD+RW closed"
                                  << "full"
                                  << "zeros";
    QTest::newRow("BD-RE, full") << "BD-RE closed"
                                 << "full"
                                 << "zeros";
    QTest::newRow("DVD+RW, quick") << "DVD+RW closed"
                                   << "quick"
                                   << "zeros over 64 KiB";
    QTest::newRow("DVD-RAM, quick") << "DVD-RAM appendable"
                                    << "quick"
                                    << "zeros over 64 KiB";
    QTest::newRow("CD-RW, full") << "CD-RW closed"
                                 << "full"
                                 << "nothing";
    QTest::newRow("DVD-RW, quick") << "DVD-RW appendable"
                                   << "quick"
                                   << "nothing";
}

void TestDrutilMedia::eraseLeavesNothingOfTheImage()
{
    QFETCH(QString, medium);
    QFETCH(QString, mode);
    QFETCH(QString, leftOver);
    const QByteArray image = oldImage();
    // With less than this, a quick erase of 64 KiB would leave hardly any tail, and the two modes
    // could not be told apart.
    QVERIFY2(image.size() > qint64(3) * 65536, "xorriso made no image");
    const QString drive = makeVirtualDrive(QString("erased ") + QTest::currentDataTag(), medium);
    writeFile(drive + "/disc.iso", image);
    // The image has to list paths before the erase; otherwise the empty list expected afterwards
    // would prove nothing.
    QVERIFY(!isoPaths(drive + "/disc.iso", false).isEmpty());

    // Held open, the medium's file is still there to read once the drive has let it go:
    // what the erase left on it, not only that its name is gone.
    const int fd = ::open(QFile::encodeName(drive + "/disc.iso").constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const auto r = runDrutil({"erase", mode, "-drive", "1"}, {drive});
    const QByteArray left = readWhole(fd);
    ::close(fd);

    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Erased").isEmpty(), qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Erasing (" + mode + "): 100%").isEmpty(), qPrintable(r.output));
    if (leftOver == "zeros") {
        // The length is compared first: a file that had been cut short would also hold nothing but
        // zeros.
        QCOMPARE(left.size(), image.size());
        QVERIFY(onlyZeros(left));
    } else if (leftOver == "zeros over 64 KiB") {
        QCOMPARE(left.size(), image.size());
        QVERIFY(onlyZeros(left.left(65536)));
        // After a quick erase the old bytes beyond 64 KiB are expected to be there still,
        // unchanged. Zeros here would mean that quick did the work of full.
        QVERIFY(left.mid(65536) == image.mid(65536));
    } else {
        QCOMPARE(left.size(), 0);
    }
    const QString recovered = writeFile(QString("recovered/") + QTest::currentDataTag() + ".iso", left);
    // Holds for a quick erase as well: the volume descriptors of an ISO image begin at block 16,
    // byte 32768, inside the zeroed 65536, so a reader finds no way into the tail.
    QCOMPARE(isoPaths(recovered, false), QStringList());

    QCOMPARE(readMedium(drive), medium.section(' ', 0, 0) + " blank");
    // Hidden files are listed too, so a temporary or lock file left in the drive's folder fails
    // the test.
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"medium"}));
    const auto status = runDrutil({"status", "-drive", "1"}, {drive});
    QCOMPARE(lineWith(status.output, "Disc:").section(':', 1).trimmed(), QString("blank"));
    QVERIFY(lineWith(status.output, "Space Used:").contains("(0 blocks)"));
}

void TestDrutilMedia::eraseRefusesWhatIsNotAPlainFile_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("name");   // the written file that is something else
    QTest::addColumn<QString>("thing");  // "folder", "link", "fifo", "hard link"

    QTest::newRow("disc.iso a folder") << "DVD+RW closed"
                                       << "disc.iso"
                                       << "folder";
    QTest::newRow("disc.iso a link out of the folder") << "DVD+RW closed"
                                                       << "disc.iso"
                                                       << "link";
    QTest::newRow("disc.iso a link, CD-RW") << "CD-RW closed"
                                            << "disc.iso"
                                            << "link";
    // Opening a FIFO just to read or just to write waits for the other end, so the erase has to
    // recognise it without getting stuck there.
    QTest::newRow("disc.iso a FIFO") << "BD-RE appendable"
                                     << "disc.iso"
                                     << "fifo";
    // By its type a second hard link is an ordinary file; what sets it apart is a link count of 2.
    // Zeros written through it would land in the file outside.
    QTest::newRow("disc.iso a second name of a file outside") << "DVD+RW closed"
                                                              << "disc.iso"
                                                              << "hard link";
    // Here disc.iso does not exist at all, so the refusal has to come from looking at the audio
    // file's name as well.
    QTest::newRow("disc.bin a link out of the folder") << "CD-RW closed"
                                                       << "disc.bin"
                                                       << "link";
}

void TestDrutilMedia::eraseRefusesWhatIsNotAPlainFile()
{
    QFETCH(QString, medium);
    QFETCH(QString, name);
    QFETCH(QString, thing);
    const QString drive = makeVirtualDrive(QString("planted ") + QTest::currentDataTag(), medium);
    const QString entry = drive + "/" + name;
    // Someone else's file that must come out of it untouched.
    const QByteArray outsideBytes = oldImage();
    const QString outside = writeFile(QString("outside/") + QTest::currentDataTag() + ".iso", outsideBytes);
    const QByteArray entryName = QFile::encodeName(entry);
    if (thing == "folder")
        QVERIFY(QDir().mkpath(entry));
    else if (thing == "link")
        QVERIFY(QFile::link(outside, entry));
    else if (thing == "fifo")
        QCOMPARE(mkfifo(entryName.constData(), 0600), 0);
    else
        QCOMPARE(::link(QFile::encodeName(outside).constData(), entryName.constData()), 0);
    // lstat describes the entry itself. stat would follow a symbolic link and compare the file
    // outside, and a replaced link would go unnoticed.
    struct stat before {};
    QCOMPARE(lstat(entryName.constData(), &before), 0);

    // Both modes run on the same planted entry, so the second also shows that the first refusal
    // left it in place.
    for (const QString& mode : {QString("full"), QString("quick")}) {
        const auto r = runDrutil({"erase", mode, "-drive", "1"}, {drive});
        QVERIFY(r.exitCode != 0);
        const QString line = lineWith(r.output, "not a plain file");
        QVERIFY2(line.contains(name) && line.contains("nothing was changed"), qPrintable(r.output));
        QVERIFY2(lineWith(r.output, "Erased").isEmpty(), qPrintable(r.output));
    }
    QCOMPARE(readMedium(drive), medium);
    struct stat after {};
    QCOMPARE(lstat(entryName.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    // The same inode with the same mode means the entry was neither changed nor removed and
    // created anew under its name.
    QCOMPARE(after.st_ino, before.st_ino);
    QVERIFY(readFile(outside) == outsideBytes);
}

void TestDrutilMedia::eraseThatCouldNotWriteIsAFailure()
{
    // Writes past 128 KiB of any file fail for this drutil, as on a disc that stops taking
    // them half-way through the zeros of a full erase.
    const QByteArray image = oldImage();
    // The image has to reach past block 64, where writing will stop: 196608 bytes are 96 blocks.
    QVERIFY(image.size() > qint64(3) * 65536);
    const QString drive = makeVirtualDrive("write stops", "DVD+RW closed");
    writeFile(drive + "/disc.iso", image);
    // The process is started by hand because the limit must be set inside the child, and because
    // the error stream is counted on its own below.
    QProcess p;
    p.setProcessEnvironment(cLocaleEnv({drive}));
    p.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec, so the limit binds drutil and not this test. Keep
    // to plain system calls here: the child is a copy of the process in which little else is sure
    // to work.
    p.setChildProcessModifier([] {
        const rlimit limit{rlim_t(128) * 1024, rlim_t(128) * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(drutil(), {"erase", "full", "-drive", "1"});
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList err = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);

    // Past the limit the kernel sends SIGXFSZ, which ends a process by default, and the write
    // fails with EFBIG. An exit code of 1 with a message needs a drutil that outlives the signal
    // and reports the failed write.
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(err.size(), 1);
    // 128 KiB hold 131072 / 2048 = 64 blocks, numbers 0 to 63, so block 64 is the first that
    // cannot be written.
    QVERIFY2(err.first().contains("erase failed at block 64"), qPrintable(err.first()));
    QVERIFY2(!out.contains("Erased"), qPrintable(out));
    // A half-erased disc must not be called blank: the medium text changes after the zeros have
    // succeeded, not before.
    QCOMPARE(readMedium(drive), QString("DVD+RW closed"));
    QVERIFY(QFile::exists(drive + "/disc.iso"));
}

void TestDrutilMedia::trayOpensAndCloses()
{
    const QString drive = makeVirtualDrive("tray", "CD-RW blank");
    const QString folder = testsupport::makeDir("tray-data");
    writeFile(folder + "/a.txt", "a");

    auto r = runDrutil({"tray", "eject", "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readFile(drive + "/tray").trimmed(), QByteArray("open"));
    // The medium file still says "CD-RW blank"; the open tray alone makes the drive read as empty.
    QVERIFY(appView(runDrutil({"status", "-drive", "1"}, {drive}).output).empty);

    r = runDrutil({"burn", folder, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, "no medium").isEmpty(), qPrintable(r.output));
    // The burn has to notice the open tray before it creates an image, or the disc would come back
    // with content it never took.
    QVERIFY(!QFile::exists(drive + "/disc.iso"));

    r = runDrutil({"tray", "close", "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    // Closing writes "closed" into the file rather than deleting it, and the same blank CD-RW is
    // readable again.
    QCOMPARE(readFile(drive + "/tray").trimmed(), QByteArray("closed"));
    const AppView v = appView(runDrutil({"status", "-drive", "1"}, {drive}).output);
    QVERIFY(!v.empty && v.oneTimeWritable && v.reWritable);
    QCOMPARE(v.kind, QString("CD"));
}

void TestDrutilMedia::busyDriveIsReportedNotWaitedFor()
{
    const QString drive = makeVirtualDrive("busy", "DVD+R blank");
    const QString folder = testsupport::makeDir("busy-data");
    writeFile(folder + "/a.txt", "a");
    // Another program writing to the drive holds it like this.
    const int fd = ::open(QFile::encodeName(drive).constData(), O_RDONLY | O_DIRECTORY);
    // The lock is on the drive's folder and belongs to this open descriptor, so it has to stay
    // open through all three runs; closing it gives the drive back. A command that waited for the
    // lock would not return while the test holds it.
    QVERIFY(fd >= 0 && flock(fd, LOCK_EX) == 0);
    const auto burn = runDrutil({"burn", folder, "-drive", "1"}, {drive});
    const auto erase = runDrutil({"erase", "quick", "-drive", "1"}, {drive});
    const auto status = runDrutil({"status", "-drive", "1"}, {drive});
    ::close(fd);
    // The status is refused like the writing commands: while another program writes, what the
    // folder says of the disc may be half-way between two states.
    for (const auto& r : {burn, erase, status}) {
        QVERIFY(r.exitCode != 0);
        QVERIFY2(!lineWith(r.output, "busy").isEmpty(), qPrintable(r.output));
    }
    QVERIFY(!QFile::exists(drive + "/disc.iso"));
    QCOMPARE(readMedium(drive), QString("DVD+R blank"));
}

void TestDrutilMedia::damagedMediumFileIsReported()
{
    const QString drive = makeVirtualDrive("damaged", "DVD+X blank");
    const auto r = runDrutil({"status", "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    // "DVD+X" is no known kind. The complaint quotes it, so the user can find what is wrong in the
    // file, and nothing in the output may let the application offer to write or erase.
    QVERIFY2(!lineWith(r.output, "DVD+X").isEmpty(), qPrintable(r.output));
    QVERIFY(!appView(r.output).oneTimeWritable && !appView(r.output).reWritable);
}

// Starts a QCoreApplication without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestDrutilMedia)
#include "tst_drutil_media.moc"
