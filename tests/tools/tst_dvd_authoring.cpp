// What the Video DVD's authoring passes to dvdauthor and reads back from it and genisoimage.

#include "tools/DvdAuthoring.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace DvdAuthoring;

class TestDvdAuthoring : public QObject {
    Q_OBJECT
private slots:
    void chaptersEveryFiveMinutes_data()
    {
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<QString>("chapters");
        QTest::newRow("length not known") << quint64(0) << "0";
        QTest::newRow("8 s") << quint64(8) << "0";
        QTest::newRow("exactly 5 min: none at the end") << quint64(300) << "0";
        QTest::newRow("5 min 1 s") << quint64(301) << "0,5:00";
        QTest::newRow("1 h 2 min") << quint64(3720) << "0,5:00,10:00,15:00,20:00,25:00,30:00,35:00,40:00,45:00,50:00,55:00,60:00";
    }
    void chaptersEveryFiveMinutes()
    {
        QFETCH(quint64, seconds);
        QFETCH(QString, chapters);
        QCOMPARE(chapterTimes(seconds), chapters);
    }

    // The titles in the list's order, the first played on insertion, each going on to the
    // next, the last ending playback; no menu; the standard for the disc and the titles.
    void titlesPlayOneAfterAnother_data()
    {
        QTest::addColumn<bool>("ntsc");
        QTest::newRow("PAL") << false;
        QTest::newRow("NTSC") << true;
    }
    void titlesPlayOneAfterAnother()
    {
        QFETCH(bool, ntsc);
        const QList<Title> titles{{"/w/b & c.mpg", 8}, {"/w/<a>.mpg", 301}, {"/w/\"z\".mpg", 12}};
        QXmlStreamReader xml(titlesXml(titles, ntsc));
        QString fpc;
        QStringList vobs, chapters, posts, formats, elements;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.name().toString();
            elements << name;
            if (name == "fpc")
                fpc = xml.readElementText();
            else if (name == "post")
                posts << xml.readElementText();
            else if (name == "vob")
                vobs << xml.attributes().value("file").toString(),
                    chapters << xml.attributes().value("chapters").toString();
            else if (name == "video")
                formats << xml.attributes().value("format").toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(elements.first(), QString("dvdauthor"));
        QCOMPARE(fpc, QString("jump title 1;"));
        QCOMPARE(vobs, (QStringList{"/w/b & c.mpg", "/w/<a>.mpg", "/w/\"z\".mpg"}));
        QCOMPARE(chapters, (QStringList{"0", "0,5:00", "0"}));
        QCOMPARE(posts, (QStringList{"jump title 2;", "jump title 3;", "exit;"}));
        const QString format = ntsc ? "ntsc" : "pal";
        QCOMPARE(formats, (QStringList{format, format}));
        QCOMPARE(elements.count("pgc"), 3);  // the titles' own, none for a menu
        QCOMPARE(elements.count("titleset"), 1);
    }

    void progressOfTheirLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<double>("percent");  // -1: unmeasured
        QTest::newRow("image share") << " 16.84% done, estimate finish Sat Dec 19 00:34:20 2026" << "building" << 16.84;
        QTest::newRow("image share, no fraction") << "  5% done, estimate finish Sat Dec 19 00:34:20 2026" << "building" << 5.0;
        QTest::newRow("image summary") << "29715 extents written (58 MB)" << "" << -1.0;
        QTest::newRow("a percent in a name") << "genisoimage: cannot read 12% done.mpg" << "" << -1.0;
        QTest::newRow("authoring") << "STAT: VOBU 30 at 2MB, 2 PGCs" << "authoring" << -1.0;
        QTest::newRow("authoring error") << "ERR:  no video format specified for VMGM" << "" << -1.0;
    }
    void progressOfTheirLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, phase);
        QFETCH(double, percent);
        std::optional<ProgressLine> p = imageProgressOf(line);
        if (!p)
            p = authoringProgressOf(line);
        QCOMPARE(p.has_value(), !phase.isEmpty());
        if (!p)
            return;
        QCOMPARE(p->phase, phase);
        QCOMPARE(p->measured(), percent >= 0);
        if (percent >= 0)
            QCOMPARE(*p->percent, percent);
    }

    void volumeIdOfTheDiscName_data()
    {
        QTest::addColumn<QString>("discName");
        QTest::addColumn<QString>("volumeId");
        QTest::newRow("none: the working folder's, as the sheet offers") << "" << "TARNOVIXVIDEO";
        QTest::newRow("a name") << "Summer 2026" << "SUMMER_2026";
        QTest::newRow("nothing usable left") << "???" << "TARNOVIXVIDEO";
        QTest::newRow("cut to 32") << "abcdefghijklmnopqrstuvwxyz0123456789" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    }
    void volumeIdOfTheDiscName()
    {
        QFETCH(QString, discName);
        QFETCH(QString, volumeId);
        QCOMPARE(DvdAuthoring::volumeId(discName, "/home/u/Documents/TarnovixVideo"), volumeId);
    }
};

QTEST_GUILESS_MAIN(TestDvdAuthoring)
#include "tst_dvd_authoring.moc"
