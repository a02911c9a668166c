// The decisions the drive code takes from what a medium is, against the cases real drives
// present: MMC profiles, format sizes, speed requests against a drive's descriptors, padding,
// media that cannot stay open, a disc that is still loading, and the drives' answers to the
// reading commands of a status, as bytes (some of them as tgt's DVD+R writer sent them).

#include "drives/BurnApi.h"
#include "drives/Drive.h"
#include "verify/Checksums.h"
#include "drives/DriveInquiry.h"
#include "drives/DriveRules.h"
#include "drives/LibBurn.h"
#include "drives/PseudoDrive.h"

#include <fcntl.h>

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace tarnovix::platform;

Q_DECLARE_METATYPE(std::vector<int>)

class TestDriveRules : public QObject {
    Q_OBJECT
private slots:
    void profilesAreOurKinds_data();
    void profilesAreOurKinds();
    void unformattedMediaGetTheirDefaultSize_data();
    void unformattedMediaGetTheirDefaultSize();
    void aPickedSpeedReachesTheDriveAsItsOwn_data();
    void aPickedSpeedReachesTheDriveAsItsOwn();
    void cdDataIsPaddedAsLibburnersProgramsPadIt();
    void aPaddedTrackIsHashedAsItsSource();
    void aQuicklyBlankedDvdRwIsNotLeftOpenSilently();
    void aLoadingDiscIsToldFromAnEmptyDrive_data();
    void aLoadingDiscIsToldFromAnEmptyDrive();
    void testWritesAsLibburnOffersThem_data();
    void testWritesAsLibburnOffersThem();
    void drivesAnswersAreRead();
};

void TestDriveRules::profilesAreOurKinds_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("kind");  // "" for none
    QTest::addColumn<bool>("overwritable");
    QTest::newRow("CD-ROM") << 0x08 << "CD-ROM" << false;
    QTest::newRow("CD-R") << 0x09 << "CD-R" << false;
    QTest::newRow("CD-RW") << 0x0a << "CD-RW" << false;
    QTest::newRow("DVD-RW restricted overwrite") << 0x13 << "DVD-RW" << true;
    QTest::newRow("DVD-RW sequential") << 0x14 << "DVD-RW" << false;
    QTest::newRow("DVD-R DL sequential") << 0x15 << "DVD-R" << false;
    QTest::newRow("DVD-R DL jump") << 0x16 << "DVD-R" << false;
    QTest::newRow("DVD-RAM") << 0x12 << "DVD-RAM" << true;
    QTest::newRow("DVD+RW") << 0x1a << "DVD+RW" << true;
    QTest::newRow("DVD+RW DL") << 0x2a << "DVD+RW" << true;
    QTest::newRow("DVD+R DL") << 0x2b << "DVD+R" << false;
    QTest::newRow("BD-R SRM") << 0x41 << "BD-R" << false;
    QTest::newRow("BD-R RRM") << 0x42 << "BD-R" << false;
    QTest::newRow("BD-RE") << 0x43 << "BD-RE" << true;
    QTest::newRow("a stdio pseudo-drive") << 0xffff << "DVD-RAM" << false;
    QTest::newRow("no medium") << 0x00 << "" << false;
    QTest::newRow("HD DVD-R") << 0x51 << "" << false;
}

void TestDriveRules::profilesAreOurKinds()
{
    QFETCH(int, profile);
    QFETCH(QString, kind);
    QFETCH(bool, overwritable);
    const MediumKind* k = kindOfProfile(profile);
    QCOMPARE(k ? QString::fromLatin1(k->name.data(), int(k->name.size())) : QString(), kind);
    QCOMPARE(isOverwritableProfile(profile), overwritable);
}

void TestDriveRules::unformattedMediaGetTheirDefaultSize_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("formatted");
    QTest::newRow("BD-RE") << 0x43 << true;
    QTest::newRow("DVD-RAM") << 0x12 << true;
    QTest::newRow("DVD+RW") << 0x1a << true;
    QTest::newRow("DVD+RW DL") << 0x2a << true;
    QTest::newRow("BD-R") << 0x41 << false;
    QTest::newRow("DVD-RW restricted overwrite") << 0x13 << false;
    QTest::newRow("DVD-RW sequential") << 0x14 << false;
    QTest::newRow("CD-RW") << 0x0a << false;
}

void TestDriveRules::unformattedMediaGetTheirDefaultSize()
{
    QFETCH(int, profile);
    QFETCH(bool, formatted);
    const std::optional<FormatRequest> r = formatRequestFor(profile);
    QCOMPARE(r.has_value(), formatted);
    if (r) {
        // Size mode 3 (bits 1-2) asks for the medium's default size; mode 0 with size 0 would
        // give a BD-RE its smallest format. No re-format, no certification choice of our own.
        QCOMPARE((r->flag >> 1) & 3, 3);
        QCOMPARE(r->flag & ~(3 << 1), 0);
        QCOMPARE(r->size, std::int64_t(0));
    }
}

void TestDriveRules::aPickedSpeedReachesTheDriveAsItsOwn_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("perX");
    QTest::addColumn<std::vector<int>>("descriptors");
    QTest::addColumn<int>("kBps");
    const double dvd = 1385000;
    const double cd = 176400;
    // A drive whose "4x" is 5538 kB/s: the status shows 4x; 4 x 1385 = 5540 would be rounded
    // down by the drive to its 2x.
    QTest::newRow("4x as the drive's own 4x") << 4.0 << dvd << std::vector<int>{2770, 5538, 11076} << 5538;
    QTest::newRow("2.4x of tgt's writer") << 2.4 << dvd << std::vector<int>{3324} << 3324;
    QTest::newRow("not offered: the next faster") << 6.0 << dvd << std::vector<int>{11080, 5540} << 11080;
    QTest::newRow("above all: the fastest") << 20.0 << dvd << std::vector<int>{5540, 11080} << 11080;
    QTest::newRow("the fastest asked for") << 0.0 << dvd << std::vector<int>{5540} << 0;
    QTest::newRow("no descriptors: rounded up") << 4.0 << cd << std::vector<int>{} << 706;
    QTest::newRow("no descriptors, DVD 2.4x") << 2.4 << dvd << std::vector<int>{} << 3324;
    QTest::newRow("48x CD") << 48.0 << cd << std::vector<int>{7056, 4234, 8467} << 8467;
    QTest::newRow("zero descriptors ignored") << 8.0 << dvd << std::vector<int>{0, 11080} << 11080;
}

void TestDriveRules::aPickedSpeedReachesTheDriveAsItsOwn()
{
    QFETCH(double, x);
    QFETCH(double, perX);
    QFETCH(std::vector<int>, descriptors);
    QFETCH(int, kBps);
    QCOMPARE(driveWriteSpeed(x, perX, descriptors), kBps);
    // What reaches the drive is never slower than what was picked from its list.
    if (x > 0 && !descriptors.empty() && kBps < *std::max_element(descriptors.begin(), descriptors.end()))
        QVERIFY(speedInX(kBps, perX) >= x);
}

void TestDriveRules::cdDataIsPaddedAsLibburnersProgramsPadIt()
{
    QCOMPARE(dataTailPaddingBytes(Family::CD), std::uint64_t(300 * 1024));
    QCOMPARE(dataTailPaddingBytes(Family::DVD), std::uint64_t(0));
    QCOMPARE(dataTailPaddingBytes(Family::BD), std::uint64_t(0));
}

void TestDriveRules::aPaddedTrackIsHashedAsItsSource()
{
    // An image written with the CD's padding, onto a pseudo-drive: the padding is libburn's
    // zeros after the image, so the checksums cover the image's blocks and the burn counts them.
    QTemporaryDir dir;
    const QString image = dir.path() + "/image.bin";
    const QString disc = dir.path() + "/disc.bin";
    QByteArray bytes(700001, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 2048);
    QFile f(image);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    QFile d(disc);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.close();
    const std::uint64_t padding = dataTailPaddingBytes(Family::CD);
    SessionOptions options;
    options.bytesPerX = bytesPerX(Family::CD);
    options.checksums = std::make_shared<BurnChecksums>();
    {
        const PlainFile target(disc.toStdString(), O_RDWR);
        const PseudoDrive drive(target);
        burn::burn_source* source = burn::burn_file_source_new(image.toLocal8Bit().constData(), nullptr);
        QVERIFY(source);
        writeSession(drive.drive(), {{source, BURN_MODE1, std::uint64_t(bytes.size()), padding, image.toStdString()}},
                     options);
        burn::burn_source_free(source);
    }
    const std::uint64_t blocks = (std::uint64_t(bytes.size()) + 2047) / 2048;
    const ChecksumRecord record = recordOfBurn(*options.checksums, 0);
    QCOMPARE(std::uint64_t(record.hashes.size()), blocks);
    QCOMPARE(std::uint64_t(QFileInfo(disc).size()), (blocks + padding / 2048) * 2048);
    QFile written(disc);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray back = written.readAll();
    QCOMPARE(back.left(bytes.size()), bytes);
    QVERIFY(back.mid(bytes.size()).count('\0') == back.size() - bytes.size());
}

void TestDriveRules::aQuicklyBlankedDvdRwIsNotLeftOpenSilently()
{
    const std::optional<std::string> quick = whyNotLeftOpen(kDvdRwSequential, false, "the DVD-RW in drive 1");
    QVERIFY(quick);
    QVERIFY2(quick->find("erased quickly") != std::string::npos && quick->find("erase full") != std::string::npos,
             quick->c_str());
    QVERIFY(!whyNotLeftOpen(kDvdRwSequential, true, "the DVD-RW in drive 1"));
    QVERIFY(!whyNotLeftOpen(0x1b, true, "the DVD+R in drive 1"));
    const std::optional<std::string> other = whyNotLeftOpen(0x11, false, "the DVD-R in drive 1");
    QVERIFY(other && other->find("cannot be left open") != std::string::npos);
}

void TestDriveRules::aLoadingDiscIsToldFromAnEmptyDrive_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("asc");
    QTest::addColumn<int>("ascq");
    QTest::addColumn<int>("event");  // -1: the drive has no event status; 0/1: no medium / a medium
    QTest::addColumn<bool>("loading");
    QTest::newRow("becoming ready") << 2 << 0x04 << 0x01 << -1 << true;
    QTest::newRow("not ready, no reason") << 2 << 0x04 << 0x00 << -1 << true;
    QTest::newRow("not present, but the event tells of a medium") << 2 << 0x3a << 0x00 << 1 << true;
    QTest::newRow("not present, tray closed, no medium") << 2 << 0x3a << 0x01 << 0 << false;
    QTest::newRow("not present, no event status") << 2 << 0x3a << 0x00 << -1 << false;
    QTest::newRow("tray open") << 2 << 0x3a << 0x02 << 0 << false;
    QTest::newRow("long write in progress") << 2 << 0x04 << 0x08 << -1 << false;
    QTest::newRow("ready") << 0 << 0 << 0 << -1 << false;
}

void TestDriveRules::aLoadingDiscIsToldFromAnEmptyDrive()
{
    QFETCH(int, key);
    QFETCH(int, asc);
    QFETCH(int, ascq);
    QFETCH(int, event);
    QFETCH(bool, loading);
    const std::optional<bool> present = event < 0 ? std::nullopt : std::optional<bool>(event == 1);
    QCOMPARE(stillLoading(Sense{key, asc, ascq}, present), loading);
}

void TestDriveRules::testWritesAsLibburnOffersThem_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("pageSaysTestWrite");
    QTest::addColumn<bool>("offered");
    QTest::newRow("CD-R, drive offers it") << 0x09 << true << true;
    QTest::newRow("CD-R, drive does not") << 0x09 << false << false;
    QTest::newRow("CD-RW") << 0x0a << true << true;
    QTest::newRow("DVD-R") << 0x11 << false << true;
    QTest::newRow("DVD-RW sequential") << 0x14 << false << true;
    QTest::newRow("DVD-RW restricted overwrite") << 0x13 << true << false;
    QTest::newRow("DVD+R") << 0x1b << true << false;
    QTest::newRow("BD-R") << 0x41 << true << false;
}

void TestDriveRules::testWritesAsLibburnOffersThem()
{
    QFETCH(int, profile);
    QFETCH(bool, pageSaysTestWrite);
    QFETCH(bool, offered);
    QCOMPARE(offersTestWrite(profile, pageSaysTestWrite), offered);
}

namespace {

std::vector<std::uint8_t> bytes(std::initializer_list<int> b, std::size_t size = 0)
{
    std::vector<std::uint8_t> v;
    for (int x : b)
        v.push_back(std::uint8_t(x));
    if (v.size() < size)
        v.resize(size, 0);
    return v;
}

}  // namespace

void TestDriveRules::drivesAnswersAreRead()
{
    // READ DISC INFORMATION of tgt's blank DVD+R: blank, one (empty) session, track 1.
    const auto disc = mmc::parseDiscInformation(bytes({0x00, 0x20, 0x00, 0x01, 0x01, 0x01, 0x01, 0x10}, 34));
    QVERIFY(disc);
    QCOMPARE(disc->discStatus, 0);
    QCOMPARE(disc->sessions, 1);
    QCOMPARE(disc->lastTrackOfLastSession, 1);
    QVERIFY(!disc->erasable);
    // An appendable CD-RW with its third session open: status 1, sessions and tracks past 255.
    const auto cdrw = mmc::parseDiscInformation(bytes({0, 0x20, 0x15, 1, 3, 4, 5, 0, 0, 1, 0, 1}, 34));
    QVERIFY(cdrw && cdrw->erasable);
    QCOMPARE(cdrw->discStatus, 1);
    QCOMPARE(cdrw->lastSessionState, 1);
    QCOMPARE(cdrw->sessions, 256 + 3);
    QCOMPARE(cdrw->lastTrackOfLastSession, 256 + 5);
    QVERIFY(!mmc::parseDiscInformation(bytes({0, 0x20, 0}, 8)));

    // READ TRACK INFORMATION of the invisible track of tgt's blank DVD+R.
    const auto track = mmc::parseTrackInformation(
        bytes({0x00, 0x26, 0x01, 0x01, 0x00, 0x07, 0x41, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x23, 0x05, 0x40}, 40));
    QVERIFY(track && track->blank);
    QCOMPARE(track->nextWritable, std::optional<std::uint32_t>(0));
    QCOMPARE(track->freeBlocks, std::uint32_t(2295104));
    // No valid next writable address: none is made up.
    const auto closedTrack = mmc::parseTrackInformation(bytes({0, 0x26, 1, 1, 0, 7, 0, 0, 0, 0, 0x10, 0}, 40));
    QVERIFY(closedTrack && !closedTrack->nextWritable);
    QCOMPARE(closedTrack->start, std::uint32_t(0x1000));

    // GET PERFORMANCE (write speeds) of tgt's writer: one descriptor of 3324 kB/s.
    QCOMPARE(mmc::parseWriteSpeeds(bytes({0,    0,    0,    0x14, 0,    0,    0,    0,    0x01, 0,    0,    0,
                                          0x00, 0x23, 0x05, 0x3f, 0x00, 0x00, 0x0c, 0xfc, 0x00, 0x00, 0x0c, 0xfc})),
             std::vector<int>{3324});
    // A length that claims more than came is cut to what came.
    QCOMPARE(mmc::parseWriteSpeeds(bytes({0, 0, 0x10, 0x00, 0, 0, 0, 0}, 24 + 8)), std::vector<int>{});

    // MODE SENSE(10) page 2A after 8 bytes of block descriptors (qemu's drives send some),
    // test write set, two write speed descriptors.
    std::vector<std::uint8_t> sense = bytes({0, 0, 0, 0, 0, 0, 0, 8}, 16);
    std::vector<std::uint8_t> page = bytes({0x2a, 38, 0, 0x04}, 40);
    page[31] = 2;
    page[34] = 0x1b;  // 7056 kB/s
    page[35] = 0x90;
    page[38] = 0x0b;  // 2822
    page[39] = 0x06;
    sense.insert(sense.end(), page.begin(), page.end());
    const auto caps = mmc::parseCapabilitiesPage(sense);
    QVERIFY(caps && caps->testWrite);
    QCOMPARE(caps->writeSpeeds, (std::vector<int>{7056, 2822}));
    QVERIFY(!mmc::parseCapabilitiesPage(bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x05, 10}, 20)));

    // READ FORMAT CAPACITIES: the current descriptor's type and size.
    const auto formatted = mmc::parseFormatCapacities(bytes({0, 0, 0, 8, 0x00, 0x23, 0x05, 0x40, 0x02, 0, 8, 0}));
    QVERIFY(formatted);
    QCOMPARE(formatted->descriptorType, 2);
    QCOMPARE(formatted->blocks, std::uint32_t(2295104));
    QCOMPARE(mmc::parseFormatCapacities(bytes({0, 0, 0, 8, 0, 0x23, 0x05, 0x40, 0x01, 0, 8, 0}))->descriptorType, 1);

    // A primary volume descriptor's volume space size; anything else is none.
    std::vector<std::uint8_t> pvd(2048, 0);
    pvd[0] = 1;
    std::memcpy(pvd.data() + 1, "CD001", 5);
    pvd[80] = 0x34;
    pvd[81] = 0x12;
    QCOMPARE(mmc::isoVolumeBlocks(pvd), std::optional<std::uint32_t>(0x1234));
    pvd[3] = 'X';
    QVERIFY(!mmc::isoVolumeBlocks(pvd));
}

QTEST_APPLESS_MAIN(TestDriveRules)
#include "tst_drive_rules.moc"
