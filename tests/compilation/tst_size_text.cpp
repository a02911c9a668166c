// The size text of a byte count (the one the windows and the utilities share), as the window
// writes it in the user's number format, and the kilobytes of a data folder.

#include "core/compilation/SizeText.h"
#include "core/jobs/ProgressText.h"

#include <QtTest>

#include <limits>

// Checks the text for a byte count, alone and inside a speed text, and the kilobyte count of a
// data folder. The two use different units: sizeText goes in steps of 1000 and rounds to
// hundredths, kilobytesOf divides by 1024 and rounds down, so 700000000 bytes are 700.00 MB but
// 683593 kilobytes. The locale test changes the default locale of the whole process for a moment.
class SizeTextTest : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void inTheLocale_data();
    void inTheLocale();
    void kilobytes_data();
    void kilobytes();
};

void SizeTextTest::text_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    // Decimal units: 1 KB is 1000 bytes, as media are sold and the utilities print them.
    QTest::newRow("0") << quint64(0) << "0 bytes";
    QTest::newRow("1") << quint64(1) << "1 byte";
    QTest::newRow("999") << quint64(999) << "999 bytes";
    QTest::newRow("1000") << quint64(1000) << "1.00 KB";
    QTest::newRow("1536") << quint64(1536) << "1.54 KB";
    // 1.005 has no exact double and the nearest one lies just below it, so printing the plain
    // quotient with two decimals would give 1.00.
    QTest::newRow("half a hundredth rounds up") << quint64(1005) << "1.01 KB";
    QTest::newRow("below half stays") << quint64(1004) << "1.00 KB";
    QTest::newRow("980 KB") << quint64(980000) << "980.00 KB";
    // 999.995 KB rounds to 1000.00, so the unit has to be chosen by the rounded figure. One byte
    // less still rounds to 999.99 KB.
    QTest::newRow("would read 1000.00 KB") << quint64(999995) << "1.00 MB";
    QTest::newRow("just below it") << quint64(999994) << "999.99 KB";
    QTest::newRow("1048576") << quint64(1048576) << "1.05 MB";
    QTest::newRow("700 MB") << quint64(700000000) << "700.00 MB";
    QTest::newRow("4.7 GB") << quint64(4700000000ULL) << "4.70 GB";
    QTest::newRow("a DVD's blocks") << quint64(2295104) * 2048 << "4.70 GB";
    QTest::newRow("25 GB") << quint64(25025314816ULL) << "25.03 GB";
    QTest::newRow("2 TB") << quint64(2000000000000ULL) << "2.00 TB";
    QTest::newRow("past 1000 TB") << quint64(1000000000000000ULL) << "1.00 PB";
    // Adding half a hundredth of an EB to this count before dividing would overflow 64 bits.
    QTest::newRow("largest") << std::numeric_limits<quint64>::max() << "18.45 EB";
}

void SizeTextTest::text()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(sizeText(bytes), text);
}

void SizeTextTest::inTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("speed");  // of 16x at the size a second
    // The figure as rounded, with the locale's decimal separator; the utilities' text in the C
    // locale and English. Whole byte counts have none.
    QTest::newRow("C") << "C" << quint64(3070000) << "3.07 MB"
                       << "16.0x, 3.07 MB/s";
    QTest::newRow("English") << "en_US" << quint64(4700000000ULL) << "4.70 GB"
                             << "16.0x, 4.70 GB/s";
    QTest::newRow("German") << "de_DE" << quint64(3070000) << "3,07 MB"
                            << "16,0x, 3,07 MB/s";
    // 999.995 MB rounds up to the next unit here too, so no thousands separator ever shows.
    QTest::newRow("German, 1000 MB and more") << "de_DE" << quint64(999995000) << "1,00 GB"
                                              << "16,0x, 1,00 GB/s";
    QTest::newRow("French") << "fr_FR" << quint64(980000) << "980,00 KB"
                            << "16,0x, 980,00 KB/s";
    // The word for the unit is not translated, and a whole byte count gets no decimals; only the
    // speed factor shows the comma.
    QTest::newRow("German bytes") << "de_DE" << quint64(512) << "512 bytes"
                                  << "16,0x, 512 bytes/s";
}

void SizeTextTest::inTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(quint64, bytes);
    QFETCH(QString, size);
    QFETCH(QString, speed);
    // A default-constructed QLocale is the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // Both texts must be made while the row's locale is the default, as they read it from there.
    const QString shown = sizeText(bytes), shownSpeed = ProgressText::speedText(16.0, double(bytes));
    // Put back before the comparisons: a failing QCOMPARE returns at once and would leave the
    // row's locale set for the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(shown, size);
    QCOMPARE(shownSpeed, speed);
}

void SizeTextTest::kilobytes_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<quint64>("kilobytes");
    QTest::newRow("0") << quint64(0) << quint64(0);
    QTest::newRow("1023") << quint64(1023) << quint64(0);
    QTest::newRow("1024") << quint64(1024) << quint64(1);
    QTest::newRow("2047") << quint64(2047) << quint64(1);
    // 700000000 / 1024 is 683593.75; the fraction is cut off, not rounded.
    QTest::newRow("700000000") << quint64(700000000) << quint64(683593);
    // A shift by 10 bits is the division by 1024. Rounding up by adding 1023 first would overflow
    // here.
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
