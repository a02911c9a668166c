// The disc-kind table's lookups and the gauge's percentage.

#include "compilation/DiscKinds.h"

#include <QtTest>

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
};

void DiscKindsTest::percentage_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<qint64>("audioType");
    QTest::addColumn<qint64>("videoType");
    QTest::addColumn<qint64>("dataType");
    QTest::addColumn<quint64>("audioTotal");
    QTest::addColumn<quint64>("videoTotal");
    QTest::addColumn<quint64>("dataTotal");
    QTest::addColumn<qint64>("percent");

    QTest::newRow("Audio CD 3995 s") << "1" << qint64(0) << qint64(0) << qint64(0) << quint64(3995) << quint64(0)
                                     << quint64(0) << qint64(89);
    QTest::newRow("Audio CD 3996 s") << "1" << qint64(0) << qint64(0) << qint64(0) << quint64(3996) << quint64(0)
                                     << quint64(0) << qint64(90);
    QTest::newRow("Audio CD 4440 s") << "1" << qint64(0) << qint64(0) << qint64(0) << quint64(4440) << quint64(0)
                                     << quint64(0) << qint64(100);
    QTest::newRow("Audio CD empty") << "1" << qint64(0) << qint64(0) << qint64(0) << quint64(0) << quint64(0)
                                    << quint64(0) << qint64(0);
    QTest::newRow("MP3 DVD after Audio CD, 3996 s") << "1" << qint64(2) << qint64(0) << qint64(0) << quint64(3996)
                                                    << quint64(0) << quint64(0) << qint64(2);
    QTest::newRow("MP3 CD full") << "1" << qint64(1) << qint64(0) << qint64(0) << quint64(34200) << quint64(0)
                                 << quint64(0) << qint64(100);
    QTest::newRow("Video DVD half") << "2" << qint64(0) << qint64(0) << qint64(0) << quint64(0) << quint64(4500)
                                    << quint64(0) << qint64(50);
    QTest::newRow("Video Blu-ray just short") << "2" << qint64(0) << qint64(1) << qint64(0) << quint64(0)
                                              << quint64(84229) << quint64(0) << qint64(99);
    QTest::newRow("Data CD 700000 KB") << "3" << qint64(0) << qint64(0) << qint64(0) << quint64(0) << quint64(0)
                                       << quint64(700000) << qint64(102);
    QTest::newRow("Data DVD full") << "3" << qint64(0) << qint64(0) << qint64(1) << quint64(0) << quint64(0)
                                   << quint64(4928307) << qint64(100);
    QTest::newRow("Data Blu-ray twice over") << "3" << qint64(0) << qint64(0) << qint64(2) << quint64(0) << quint64(0)
                                             << quint64(52428800) << qint64(200);
    QTest::newRow("not capped") << "1" << qint64(0) << qint64(0) << qint64(0) << quint64(44400) << quint64(0)
                                << quint64(0) << qint64(1000);
    // Each tab reads only its own type field and total.
    QTest::newRow("audio tab ignores the others") << "1" << qint64(0) << qint64(7) << qint64(7) << quint64(444)
                                                  << quint64(9000) << quint64(683593) << qint64(10);
    QTest::newRow("video tab reads its own type") << "2" << qint64(9) << qint64(0) << qint64(9) << quint64(4440)
                                                  << quint64(900) << quint64(0) << qint64(10);
    QTest::newRow("video type outside the table") << "2" << qint64(0) << qint64(2) << qint64(0) << quint64(0)
                                                  << quint64(9000) << quint64(0) << qint64(0);
    QTest::newRow("negative audio type") << "1" << qint64(-1) << qint64(0) << qint64(0) << quint64(4440) << quint64(0)
                                         << quint64(0) << qint64(0);
    QTest::newRow("data type 3") << "3" << qint64(0) << qint64(0) << qint64(3) << quint64(0) << quint64(0)
                                 << quint64(683593) << qint64(0);
    QTest::newRow("another tab") << "4" << qint64(0) << qint64(0) << qint64(0) << quint64(4440) << quint64(9000)
                                 << quint64(683593) << qint64(0);
    QTest::newRow("no tab") << "" << qint64(0) << qint64(0) << qint64(0) << quint64(4440) << quint64(9000)
                            << quint64(683593) << qint64(0);
}

void DiscKindsTest::percentage()
{
    QFETCH(QString, tab);
    QFETCH(qint64, audioType);
    QFETCH(qint64, videoType);
    QFETCH(qint64, dataType);
    QFETCH(quint64, audioTotal);
    QFETCH(quint64, videoTotal);
    QFETCH(quint64, dataTotal);
    QFETCH(qint64, percent);
    QCOMPARE(spaceOccupiedPercentage(tab, audioType, videoType, dataType, audioTotal, videoTotal, dataTotal), percent);
}

void DiscKindsTest::lookups_data()
{
    // Each row: a way of asking, and the code it must find (0: none).
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("code 1") << "code" << "" << qint64(1) << 1;
    QTest::newRow("code 8") << "code" << "" << qint64(8) << 8;
    QTest::newRow("code 0") << "code" << "" << qint64(0) << 0;
    QTest::newRow("code 9") << "code" << "" << qint64(9) << 0;
    QTest::newRow("audio tab, 2") << "tab" << "1" << qint64(2) << 3;
    QTest::newRow("video tab, 1") << "tab" << "2" << qint64(1) << 5;
    QTest::newRow("data tab, 0") << "tab" << "3" << qint64(0) << 6;
    QTest::newRow("audio tab, 3") << "tab" << "1" << qint64(3) << 0;
    QTest::newRow("video tab, 2") << "tab" << "2" << qint64(2) << 0;
    QTest::newRow("no tab, 0") << "tab" << "0" << qint64(0) << 0;
    QTest::newRow("Burn Audio CD") << "title" << "Burn Audio CD" << qint64(0) << 1;
    QTest::newRow("Burn MP3 DVD") << "title" << "Burn MP3 DVD" << qint64(0) << 3;
    QTest::newRow("Burn Video Blu-ray") << "title" << "Burn Video Blu-ray" << qint64(0) << 5;
    QTest::newRow("Burn Data Blu-ray") << "title" << "Burn Data Blu-ray" << qint64(0) << 8;
    QTest::newRow("case matters") << "title" << "burn data cd" << qint64(0) << 0;
    QTest::newRow("layout title") << "title" << "Burn" << qint64(0) << 0;
}

void DiscKindsTest::lookups()
{
    QFETCH(QString, how);
    QFETCH(QString, key);
    QFETCH(qint64, value);
    QFETCH(int, code);
    const DiscKind* kind = how == "code" ? discKindByCode(value)
                           : how == "tab" ? discKindByTab(key, value)
                                          : discKindByBurnTitle(key);
    QCOMPARE(kind ? kind->code : 0, code);
}

void DiscKindsTest::capacitiesInOtherUnits()
{
    // The capacities as the disc sizes they stand for.
    QCOMPARE(discKindByCode(1)->capacity, quint64(74 * 60));
    QCOMPARE(discKindByCode(2)->capacity, quint64(570 * 60));
    QCOMPARE(discKindByCode(3)->capacity, quint64(2280 * 60));
    QCOMPARE(discKindByCode(4)->capacity, quint64(150 * 60));
    QCOMPARE(discKindByCode(5)->capacity, quint64(1403 * 60 + 50));
    QCOMPARE(discKindByCode(6)->capacity, quint64(700000000) / 1024);
    QCOMPARE(discKindByCode(7)->capacity, quint64(47 * 1024 * 1024) / 10);
    QCOMPARE(discKindByCode(8)->capacity, quint64(25) * 1024 * 1024);
    for (const DiscKind& kind : discKinds)
        QCOMPARE(kind.unit, kind.typeField == DiscTypeField::Data ? CapacityUnit::Kilobytes : CapacityUnit::Seconds);
}

// A list past its disc is refused with both figures; one that fits exactly is not.
void DiscKindsTest::overCapacity_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("Audio CD, full") << "Burn_Audio_CD" << quint64(4440) << QString();
    QTest::newRow("Audio CD, 90 min") << "Burn_Audio_CD" << quint64(5400) << "The list plays 90:00; a CD holds 74:00.";
    QTest::newRow("MP3 CD, hours") << "Burn_Audio_MP3_CD" << quint64(36000)
                                   << "The list plays 10:00:00; a CD holds 9:30:00.";
    QTest::newRow("Video DVD") << "Burn_Video_DVD" << quint64(9001) << "The list plays 2:30:01; a DVD holds 2:30:00.";
    QTest::newRow("Data DVD") << "Burn_Data_DVD" << quint64(5 * 1024 * 1024)
                              << "The list holds 5.37 GB; a DVD holds 5.05 GB.";
    QTest::newRow("Data Blu-ray, fits") << "Burn_Data_Bluray" << quint64(1024) << QString();
}

void DiscKindsTest::overCapacity()
{
    QFETCH(QString, job);
    QFETCH(quint64, total);
    QFETCH(QString, text);
    const DiscKind* kind = discKindByJob(job);
    QVERIFY(kind);
    QCOMPARE(overCapacityText(*kind, total).value_or(QString()), text);
}

QTEST_GUILESS_MAIN(DiscKindsTest)
#include "tst_disc_kinds.moc"
