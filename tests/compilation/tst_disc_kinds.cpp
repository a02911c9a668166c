// The disc-kind table's lookups and the gauge's percentage.

#include "core/compilation/DiscKinds.h"
#include "core/compilation/SizeText.h"

#include <QtTest>

// Qt Test pairs each slot with the one of the same name ending in _data, and runs it once for each
// row that one adds. A new table needs that exact name. capacitiesInOtherUnits has no table and
// runs once.
class DiscKindsTest : public QObject {
    Q_OBJECT

private slots:
    void percentage_data();
    void percentage();
    void lookups_data();
    void lookups();
    void capacitiesInOtherUnits();
    void overCapacity_data();
    void overCapacity();
    void dataSizeAnswers_data();
    void dataSizeAnswers();
    void audioCdLayout_data();
    void audioCdLayout();
};

void DiscKindsTest::percentage_data()
{
    // The totals: the Audio CD's sectors, the audio and video playing times, the data blocks.
    QTest::addColumn<int>("tab");  // index in the tab view
    // The three type fields each hold a position within their own tab, counted from 0, not a
    // disc-kind code.
    QTest::addColumn<qint64>("audioType");
    QTest::addColumn<qint64>("videoType");
    QTest::addColumn<qint64>("dataType");
    QTest::addColumn<quint64>("cdSectors");
    QTest::addColumn<quint64>("audioTotal");
    QTest::addColumn<quint64>("videoTotal");
    QTest::addColumn<quint64>("dataTotal");
    QTest::addColumn<qint64>("percent");

    // The percentage is cut, not rounded: 323999 of 360000 sectors is 89.9997 and must give 89.
    // One sector more, in the next row, is exactly 90.
    QTest::newRow("Audio CD 323999 sectors") << 0 << qint64(0) << qint64(0) << qint64(0) << quint64(323999)
                                             << quint64(0) << quint64(0) << quint64(0) << qint64(89);
    QTest::newRow("Audio CD 324000 sectors") << 0 << qint64(0) << qint64(0) << qint64(0) << quint64(324000)
                                             << quint64(0) << quint64(0) << quint64(0) << qint64(90);
    QTest::newRow("Audio CD full") << 0 << qint64(0) << qint64(0) << qint64(0) << quint64(360000) << quint64(0)
                                   << quint64(0) << quint64(0) << qint64(100);
    QTest::newRow("Audio CD empty") << 0 << qint64(0) << qint64(0) << qint64(0) << quint64(0) << quint64(0)
                                    << quint64(0) << quint64(0) << qint64(0);
    // Audio type 2 is measured in playing time: 3996 of 136800 seconds is 2.9, cut to 2. The
    // sector total left beside it would give 83 if it were read by mistake.
    QTest::newRow("MP3 DVD after Audio CD, 3996 s") << 0 << qint64(2) << qint64(0) << qint64(0) << quint64(299850)
                                                    << quint64(3996) << quint64(0) << quint64(0) << qint64(2);
    // 34200 seconds is 570 minutes, the whole MP3 CD.
    QTest::newRow("MP3 CD full") << 0 << qint64(1) << qint64(0) << qint64(0) << quint64(0) << quint64(34200)
                                 << quint64(0) << quint64(0) << qint64(100);
    QTest::newRow("Video DVD half") << 1 << qint64(0) << qint64(0) << qint64(0) << quint64(0) << quint64(0)
                                    << quint64(4500) << quint64(0) << qint64(50);
    // One block short of 12219392 must still read 99, so that 100 appears only when the disc is
    // really full.
    QTest::newRow("Video Blu-ray just short") << 1 << qint64(0) << qint64(1) << qint64(0) << quint64(0) << quint64(0)
                                              << quint64(12219391) << quint64(0) << qint64(99);
    // An overfull list goes past 100: 367200 of 360000 blocks is 102.
    QTest::newRow("Data CD 367200 blocks") << 2 << qint64(0) << qint64(0) << qint64(0) << quint64(0) << quint64(0)
                                           << quint64(0) << quint64(367200) << qint64(102);
    QTest::newRow("Data DVD full") << 2 << qint64(0) << qint64(0) << qint64(1) << quint64(0) << quint64(0) << quint64(0)
                                   << quint64(2295104) << qint64(100);
    QTest::newRow("Data Blu-ray twice over") << 2 << qint64(0) << qint64(0) << qint64(2) << quint64(0) << quint64(0)
                                             << quint64(0) << quint64(24438784) << qint64(200);
    QTest::newRow("not capped") << 0 << qint64(0) << qint64(0) << qint64(0) << quint64(3600000) << quint64(0)
                                << quint64(0) << quint64(0) << qint64(1000);
    // Each tab reads only its own type field and total.
    QTest::newRow("audio tab ignores the others") << 0 << qint64(0) << qint64(7) << qint64(7) << quint64(36000)
                                                  << quint64(444) << quint64(9000) << quint64(360000) << qint64(10);
    // 900 of the Video DVD's 9000 seconds is 10. The audio and data types of 9 match no kind and
    // must not matter here.
    QTest::newRow("video tab reads its own type") << 1 << qint64(9) << qint64(0) << qint64(9) << quint64(360000)
                                                  << quint64(4440) << quint64(900) << quint64(0) << qint64(10);
    // A type without a kind gives 0 whatever the totals say, since there is no capacity to divide
    // by. The rows below ask the same of a negative type, a data type past the end and tabs
    // without disc kinds.
    QTest::newRow("video type outside the table") << 1 << qint64(0) << qint64(2) << qint64(0) << quint64(0)
                                                  << quint64(0) << quint64(9000) << quint64(0) << qint64(0);
    QTest::newRow("negative audio type") << 0 << qint64(-1) << qint64(0) << qint64(0) << quint64(360000)
                                         << quint64(4440) << quint64(0) << quint64(0) << qint64(0);
    QTest::newRow("data type 3") << 2 << qint64(0) << qint64(0) << qint64(3) << quint64(0) << quint64(0) << quint64(0)
                                 << quint64(360000) << qint64(0);
    QTest::newRow("another tab") << 3 << qint64(0) << qint64(0) << qint64(0) << quint64(360000) << quint64(4440)
                                 << quint64(9000) << quint64(360000) << qint64(0);
    QTest::newRow("no tab") << -1 << qint64(0) << qint64(0) << qint64(0) << quint64(360000) << quint64(4440)
                            << quint64(9000) << quint64(360000) << qint64(0);
}

void DiscKindsTest::percentage()
{
    QFETCH(int, tab);
    QFETCH(qint64, audioType);
    QFETCH(qint64, videoType);
    QFETCH(qint64, dataType);
    QFETCH(quint64, cdSectors);
    QFETCH(quint64, audioTotal);
    QFETCH(quint64, videoTotal);
    QFETCH(quint64, dataTotal);
    QFETCH(qint64, percent);
    // The video total is the Video DVD's seconds and the Video Blu-ray's blocks.
    const ListTotals totals{cdSectors, audioTotal, videoTotal, dataTotal, videoTotal};
    // mainTabAt may find no tab, as for -1, and its result is passed on as it is, so spaceOccupied
    // has to cope with an absent tab itself.
    QCOMPARE(spaceOccupied(mainTabAt(tab), audioType, videoType, dataType, totals).percentage, percent);
}

void DiscKindsTest::lookups_data()
{
    // Each row: a way of asking, and the code it must find (0: none).
    QTest::addColumn<QString>("how");
    // The tab's index as text for "tab", the expected button title for "title", and empty for
    // "code".
    QTest::addColumn<QString>("key");
    // The position within the tab for "tab" rows, otherwise the code to look up.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("code 1") << "code"
                            << "" << qint64(1) << 1;
    QTest::newRow("code 8") << "code"
                            << "" << qint64(8) << 8;
    QTest::newRow("code 0") << "code"
                            << "" << qint64(0) << 0;
    QTest::newRow("code 9") << "code"
                            << "" << qint64(9) << 0;
    // Codes run on through the tabs while positions start again at 0: audio holds codes 1 to 3,
    // video 4 and 5, data 6 to 8. Position 2 of the audio tab is therefore code 3.
    QTest::newRow("audio tab, 2") << "tab"
                                  << "0" << qint64(2) << 3;
    QTest::newRow("video tab, 1") << "tab"
                                  << "1" << qint64(1) << 5;
    QTest::newRow("data tab, 0") << "tab"
                                 << "2" << qint64(0) << 6;
    // One past the audio tab's last kind must find nothing, rather than run on into code 4, the
    // first of the video tab.
    QTest::newRow("audio tab, 3") << "tab"
                                  << "0" << qint64(3) << 0;
    QTest::newRow("video tab, 2") << "tab"
                                  << "1" << qint64(2) << 0;
    QTest::newRow("image tab, 0") << "tab"
                                  << "3" << qint64(0) << 0;
    QTest::newRow("no tab, 0") << "tab"
                               << "-1" << qint64(0) << 0;
    // The burn button's title while a kind is chosen.
    QTest::newRow("Burn Audio CD") << "title"
                                   << "Burn Audio CD" << qint64(1) << 1;
    QTest::newRow("Burn MP3 DVD") << "title"
                                  << "Burn MP3 DVD" << qint64(3) << 3;
    QTest::newRow("Burn Video Blu-ray") << "title"
                                        << "Burn Video Blu-ray" << qint64(5) << 5;
    QTest::newRow("Burn Data Blu-ray") << "title"
                                       << "Burn Data Blu-ray" << qint64(8) << 8;
}

void DiscKindsTest::lookups()
{
    QFETCH(QString, how);
    QFETCH(QString, key);
    QFETCH(qint64, value);
    QFETCH(int, code);
    // Worked out for each row but used by the "tab" rows only. For an empty key or a title, toInt
    // gives 0, which does no harm there.
    const std::optional<MainTab> tab = mainTabAt(key.toInt());
    // A title is not searched for: those rows find the kind by its code and compare its title
    // afterwards.
    const DiscKind* kind = how == "code"  ? discKindByCode(value)
                           : how == "tab" ? (tab ? discKindByTab(*tab, value) : nullptr)
                                          : discKindByCode(value);
    // A kind that is not found counts as 0, which is no kind's code. A mismatch ends the test
    // here, so the title check below does not meet a null pointer.
    QCOMPARE(kind ? kind->code() : 0, code);
    if (how == "title")
        QCOMPARE(QString::fromLatin1(kind->burnTitle), key);
    // Compares addresses, not contents: looking the kind up again by its id must lead to the very
    // same table entry.
    if (kind)
        QCOMPARE(&discKind(kind->id), kind);
}

void DiscKindsTest::capacitiesInOtherUnits()
{
    // The usual capacities as the disc sizes they stand for: an 80-minute CD, a single-layer
    // DVD and BD in their 2048-byte blocks (the Video Blu-ray's files too), playing-time
    // estimates for the other converting kinds.
    QCOMPARE(discKindByCode(1)->capacity, quint64(80 * 60 * 75));
    // Playing times are kept in seconds, so the minutes are multiplied by 60: 570 minutes is
    // 34200.
    QCOMPARE(discKindByCode(2)->capacity, quint64(570 * 60));
    QCOMPARE(discKindByCode(3)->capacity, quint64(2280 * 60));
    QCOMPARE(discKindByCode(4)->capacity, quint64(150 * 60));
    // Multiplied back to bytes to compare with the disc's size: 12219392 blocks of 2048 bytes are
    // 25025314816.
    QCOMPARE(discKindByCode(5)->capacity * 2048, quint64(25025314816));
    QCOMPARE(discKindByCode(6)->capacity * 2048, quint64(737280000));
    QCOMPARE(discKindByCode(7)->capacity * 2048, quint64(4700372992));
    QCOMPARE(discKindByCode(8)->capacity * 2048, quint64(25025314816));
    // Goes through the whole table, so a kind added later is checked too. It has to fit the rule
    // below or the rule has to be extended: blocks for the data kinds and code 5, sectors for code
    // 1, seconds for the rest.
    for (const DiscKind& kind : discKinds) {
        const CapacityUnit unit = kind.typeField == DiscTypeField::Data || kind.code() == 5 ? CapacityUnit::Blocks
                                  : kind.code() == 1                                        ? CapacityUnit::CdSectors
                                                                                            : CapacityUnit::Seconds;
        QCOMPARE(kind.unit, unit);
        // Checked both ways: where the capacity already counts sectors or blocks, it is the usual
        // disc's size itself. Where it counts seconds, the two figures must differ, so neither can
        // stand in for the other.
        QCOMPARE(usualDiscBlocks(kind) == kind.capacity, kind.unit != CapacityUnit::Seconds);
    }
}

// A list past its room is refused with both figures; one that fits exactly is not. The room
// is the disc's when the drive holds one of the kind's medium with space on it, else the
// usual disc's.
void DiscKindsTest::overCapacity_data()
{
    // The id travels as an int, which a test table can hold without registering the enum;
    // overCapacity turns it back.
    QTest::addColumn<int>("kindId");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<QString>("status");
    // The refusal expected, or empty when the list fits.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("totals");
    const QString none;
    // drutil status -format keys
    const QString cdr80 = "present=1\nkind=CD\ntype=CD-R\nstate=blank\nfree_blocks=359849\n";
    const QString dvdr = "present=1\nkind=DVD\ntype=DVD+R\nstate=blank\nfree_blocks=2295104\n";
    // Less than half of a DVD+R's 2295104 blocks are left, which tells a room taken from the free
    // space apart from the usual size.
    const QString dvdrOpen = "present=1\nkind=DVD\ntype=DVD+R\nstate=appendable\nfree_blocks=976562\n";
    // The right medium but with no space on it, so it must not count as a room of 0.
    const QString closed = "present=1\nkind=DVD\ntype=DVD+R\nstate=closed\nfree_blocks=0\n";
    const QString empty = "present=0\nkind=none\n";
    QTest::newRow("Audio CD, full") << int(DiscKindId::AudioCD) << quint64(360000) << none << QString()
                                    << "80:00 of 80:00 (usual size)";
    // At 75 sectors a second, 405000 sectors are 5400 seconds, or 90:00, against 360000 sectors,
    // or 80:00.
    QTest::newRow("Audio CD, 90 min") << int(DiscKindId::AudioCD) << quint64(405000) << none
                                      << "The list takes 90:00; a CD holds 80:00."
                                      << "90:00 of 80:00 (usual size)";
    // The list's time is rounded up: 360001 sectors are a little over 4800 seconds and show as
    // 80:01. Otherwise the refusal would name the same time twice.
    QTest::newRow("Audio CD, a sector into the next second")
        << int(DiscKindId::AudioCD) << quint64(360001) << empty << "The list takes 80:01; a CD holds 80:00."
        << "80:01 of 80:00 (usual size)";
    // The list is rounded up and the room down, so an exact fit reads 79:58 of 79:57: 359849
    // sectors are 4797.99 seconds. It is still accepted, because the sectors are compared and not
    // the texts.
    QTest::newRow("Audio CD on a real 80-minute CD-R, fits")
        << int(DiscKindId::AudioCD) << quint64(359849) << cdr80 << QString() << "79:58 of 79:57";
    // 359850 sectors are exactly 4798 seconds. The texts are those of the row above, but this list
    // is one sector too long and is refused.
    QTest::newRow("Audio CD on a real 80-minute CD-R, a sector over")
        << int(DiscKindId::AudioCD) << quint64(359850) << cdr80 << "The list takes 79:58; the CD-R holds 79:57."
        << "79:58 of 79:57";
    // The DVD+R has far more free blocks than the list needs, but it is not a CD, so the usual
    // 80:00 still applies.
    QTest::newRow("Audio CD, a DVD in the drive")
        << int(DiscKindId::AudioCD) << quint64(360001) << dvdr << "The list takes 80:01; a CD holds 80:00."
        << "80:01 of 80:00 (usual size)";
    QTest::newRow("MP3 CD, hours") << int(DiscKindId::MP3CD) << quint64(36000) << none
                                   << "The list plays 10:00:00; a CD holds 9:30:00."
                                   << "10:00:00 of 9:30:00 (usual size)";
    // Long times are written with hours, 9001 seconds as 2:30:01, while 4000 seconds in the next
    // row stay in minutes as 66:40.
    QTest::newRow("Video DVD") << int(DiscKindId::VideoDVD) << quint64(9001) << none
                               << "The list plays 2:30:01; a DVD holds 2:30:00."
                               << "2:30:01 of 2:30:00 (usual size)";
    // A room in seconds shrinks with the free blocks: 9000 * 976562 / 2295104 is 3829.5 seconds,
    // shown as 63:49. The list of 4000 seconds would fit a whole disc but not this one.
    QTest::newRow("Video DVD, half the disc left")
        << int(DiscKindId::VideoDVD) << quint64(4000) << dvdrOpen << "The list plays 66:40; the DVD+R holds 63:49."
        << "66:40 of 63:49";
    QTest::newRow("Data DVD, 5 GB") << int(DiscKindId::DataDVD) << quint64(2441407) << none
                                    << "The list holds {2441407}; a DVD holds {2295104}."
                                    << "{2441407} of {2295104} (usual size)";
    // A single block hardly shows in a size text, so this refusal adds the block counts. The 5 GB
    // row above, where the sizes differ plainly, goes without them, and so does the totals line.
    QTest::newRow("Data DVD, a block over the DVD+R") << int(DiscKindId::DataDVD) << quint64(2295105) << dvdr
                                                      << "The list holds {2295105} (2295105 blocks); the DVD+R holds "
                                                         "{2295104} (2295104 blocks)."
                                                      << "{2295105} of {2295104}";
    QTest::newRow("Data DVD, appendable") << int(DiscKindId::DataDVD) << quint64(976563) << dvdrOpen
                                          << "The list holds {976563} (976563 blocks); the DVD+R holds {976562} "
                                             "(976562 blocks)."
                                          << "{976563} of {976562}";
    // With the closed disc passed over, 976563 blocks are measured against the usual 2295104 and
    // fit.
    QTest::newRow("Data DVD, closed disc: the usual size")
        << int(DiscKindId::DataDVD) << quint64(976563) << closed << QString() << "{976563} of {2295104} (usual size)";
    QTest::newRow("Data CD, a DVD in the drive")
        << int(DiscKindId::DataCD) << quint64(360001) << dvdr
        << "The list holds {360001} (360001 blocks); a CD holds {360000} (360000 "
           "blocks)."
        << "{360001} of {360000} (usual size)";
    QTest::newRow("Data Blu-ray, fits") << int(DiscKindId::DataBluray) << quint64(512) << none << QString()
                                        << "{512} of {12219392} (usual size)";
}

void DiscKindsTest::overCapacity()
{
    QFETCH(int, kindId);
    QFETCH(quint64, total);
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(QString, totals);
    const DiscKind* kind = &discKind(DiscKindId(kindId));
    QVERIFY(kind);
    // {N}: the size text of N blocks, as the lists write sizes.
    for (QString* t : {&text, &totals}) {
        // Static, so the pattern is compiled once and not for each text of each row.
        static const QRegularExpression blocks(QStringLiteral("\\{(\\d+)\\}"));
        // Replaces the first {N} and searches the altered text from its start, as the replacement
        // shifts what follows: {512} becomes the size text of 1048576 bytes. The loop ends because
        // a size text holds no such braces. The expected text uses sizeText as well, so these rows
        // check wording and choice of room, not how sizes are written.
        for (QRegularExpressionMatch m = blocks.match(*t); m.hasMatch(); m = blocks.match(*t))
            t->replace(m.capturedStart(), m.capturedLength(), sizeText(m.captured(1).toULongLong() * 2048));
    }
    // The path from the drive's answer to the room: the text is parsed, a disc is looked for in
    // it, and discRoom decides whether that disc suits the kind.
    const DiscRoom room = discRoom(*kind, discInDrive(parseDriveStatus(status)));
    // No refusal becomes a null string, which QString compares as equal to the empty text in the
    // table.
    QCOMPARE(overCapacityText(*kind, total, room).value_or(QString()), text);
    QCOMPARE(capacityTotalsText(*kind, total, room), totals);
}

// drutil size's two lines, with and without a disc that takes the session.
void DiscKindsTest::dataSizeAnswers_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<quint64>("blocks");
    QTest::addColumn<qint64>("freeBlocks");  // -1: none said
    QTest::newRow("on a disc") << "Size: 1234 blocks of 2295104 free\nThe session takes 2.53 MB; ...\n"
                               << true << quint64(1234) << qint64(2295104);
    // Without "of ... free" the size is still a valid answer; only the free blocks are absent.
    QTest::newRow("no disc") << "Size: 1234 blocks\nThe session takes 2.53 MB as the first of a new disc (...).\n"
                             << true << quint64(1234) << qint64(-1);
    // The Size line need not come first, and a disc with 0 blocks free must stay distinct from no
    // disc at all.
    QTest::newRow("after progress lines") << "PROGRESS Starting 0\nSize: 7 blocks of 0 free\n"
                                          << true << quint64(7) << qint64(0);
    QTest::newRow("a failure") << "drutil: /x does not exist\n" << false << quint64(0) << qint64(-1);
    // A Size line without a number is no answer, rather than an answer of 0 blocks.
    QTest::newRow("no number") << "Size: many blocks\n" << false << quint64(0) << qint64(-1);
}

void DiscKindsTest::dataSizeAnswers()
{
    QFETCH(QString, output);
    QFETCH(bool, parsed);
    QFETCH(quint64, blocks);
    QFETCH(qint64, freeBlocks);
    const std::optional<DataSize> size = parseDataSize(output);
    QCOMPARE(bool(size), parsed);
    // The rows that expect no answer end here, as there is nothing to read from an empty optional.
    if (!size)
        return;
    QCOMPARE(size->blocks, blocks);
    // Absent free blocks are turned into the table's -1. A plain default of 0 would hide the
    // difference from a full disc.
    QCOMPARE(size->freeBlocks ? qint64(*size->freeBlocks) : qint64(-1), freeBlocks);
}

// The Audio CD's sectors: each track's started sectors, four seconds at the least, and the
// two seconds before the first track.
void DiscKindsTest::audioCdLayout_data()
{
    QTest::addColumn<QList<qint64>>("milliseconds");
    QTest::addColumn<quint64>("sectors");
    // The 150 sectors before the first track come only with a track, so an empty list takes 0.
    QTest::newRow("no tracks") << QList<qint64>{} << quint64(0);
    // 60 seconds at 75 sectors are 4500, after the two seconds, or 150 sectors, in front.
    QTest::newRow("one minute") << QList<qint64>{60000} << quint64(150 + 4500);
    // 60001 ms are 4500.075 sectors, and the started one counts whole.
    QTest::newRow("a started sector counts") << QList<qint64>{60001} << quint64(150 + 4501);
    // The least length applies to each track and not to the sum: 1000 ms would be 75 sectors but
    // takes 300, so the three come to 900 and not to the 675 of their real lengths.
    QTest::newRow("short tracks last 4 s") << QList<qint64>{1000, 3999, 4000} << quint64(150 + 300 + 300 + 300);
    // 4014 ms are 301.05 sectors, rounded up to 302. Past four seconds the real length counts
    // again.
    QTest::newRow("just over 4 s") << QList<qint64>{4014} << quint64(150 + 302);
}

void DiscKindsTest::audioCdLayout()
{
    QFETCH(QList<qint64>, milliseconds);
    QFETCH(quint64, sectors);
    QCOMPARE(audioCdSectors(milliseconds), sectors);
}

QTEST_GUILESS_MAIN(DiscKindsTest)
#include "tst_disc_kinds.moc"
