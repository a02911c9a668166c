// The size text of a byte count and the kilobytes of a data folder.

#include "compilation/SizeText.h"

#include <QtTest>

#include <limits>

class SizeTextTest : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void kilobytes_data();
    void kilobytes();
};

void SizeTextTest::text_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << quint64(0) << "0.00 bytes";
    QTest::newRow("1") << quint64(1) << "1.00 bytes";
    QTest::newRow("999") << quint64(999) << "999.00 bytes";
    QTest::newRow("1023") << quint64(1023) << "1023.00 bytes";
    QTest::newRow("1024") << quint64(1024) << "1024.00 bytes";
    QTest::newRow("1025") << quint64(1025) << "1.00 KB";
    QTest::newRow("1536") << quint64(1536) << "1.50 KB";
    QTest::newRow("1048576") << quint64(1048576) << "1024.00 KB";
    QTest::newRow("1048577") << quint64(1048577) << "1.00 MB";
    QTest::newRow("5000000") << quint64(5000000) << "4.77 MB";
    QTest::newRow("4700000000") << quint64(4700000000ULL) << "4.38 GB";
    QTest::newRow("1 GB exactly") << (quint64(1) << 30) << "1024.00 MB";
    QTest::newRow("1 TB exactly") << (quint64(1) << 40) << "1024.00 GB";
    QTest::newRow("2 TB") << (quint64(1) << 41) << "2.00 TB";
    QTest::newRow("1024 TB") << (quint64(1) << 50) << "1024.00 TB";
    QTest::newRow("past 1024 TB") << (quint64(1) << 50) + (quint64(1) << 40) << "1.00 PB";
    QTest::newRow("largest") << std::numeric_limits<quint64>::max() << "16.00 EB";
}

void SizeTextTest::text()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(sizeText(bytes), text);
}

void SizeTextTest::kilobytes_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<quint64>("kilobytes");
    QTest::newRow("0") << quint64(0) << quint64(0);
    QTest::newRow("1023") << quint64(1023) << quint64(0);
    QTest::newRow("1024") << quint64(1024) << quint64(1);
    QTest::newRow("2047") << quint64(2047) << quint64(1);
    QTest::newRow("700000000") << quint64(700000000) << quint64(683593);
    QTest::newRow("largest") << std::numeric_limits<quint64>::max() << (std::numeric_limits<quint64>::max() >> 10);
}

void SizeTextTest::kilobytes()
{
    QFETCH(quint64, bytes);
    QFETCH(quint64, kilobytes);
    QCOMPARE(kilobytesOf(bytes), kilobytes);
}

QTEST_GUILESS_MAIN(SizeTextTest)
#include "tst_size_text.moc"
