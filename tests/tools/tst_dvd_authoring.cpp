// What the Video DVD's authoring passes to dvdauthor and reads back from it and genisoimage.

#include "core/tools/DvdAuthoring.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace DvdAuthoring;

// Feeds titlesXml small title lists and parses the XML again with QXmlStreamReader, so the checks
// rest on elements and their order, not on the layout of the text. The chapter times, the progress
// readings and the volume id are compared as plain values. No program is started: the tools'
// output lines are given as text. Each slot ending in _data fills the table for the slot of the
// same name, which Qt Test then runs once a row.
class TestDvdAuthoring : public QObject {
    Q_OBJECT
private slots:
    // A mark is expected at each multiple of 300 s that lies strictly before the end, after the
    // fixed "0". So 300 s gives no second chapter, while 301 s gives one at 5:00. A length of 0
    // still yields the first chapter.
    void chaptersEveryFiveMinutes_data()
    {
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<QString>("chapters");
        QTest::newRow("length not known") << quint64(0) << "0";
        QTest::newRow("8 s") << quint64(8) << "0";
        QTest::newRow("exactly 5 min: none at the end") << quint64(300) << "0";
        QTest::newRow("5 min 1 s") << quint64(301) << "0,5:00";
        // 3720 s is 62 min, so there are twelve marks after the start. The last is written
        // "60:00": minutes run on past 59 and do not turn into hours.
        QTest::newRow("1 h 2 min") << quint64(3720)
                                   << "0,5:00,10:00,15:00,20:00,25:00,30:00,35:00,40:00,45:00,50:00,55:00,60:00";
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
        // The names hold &, <, > and quotes, so unescaped text would break the XML or change the
        // path read back. Only the middle title is longer than 300 s, so a chapter list put on the
        // wrong title shows up.
        const QList<Title> titles{{"/w/b & c.mpg", 8}, {"/w/<a>.mpg", 301}, {"/w/\"z\".mpg", 12}};
        QXmlStreamReader xml(titlesXml(titles, ntsc));
        QString fpc;
        QStringList vobs, chapters, posts, formats, elements;
        while (!xml.atEnd()) {
            // On malformed XML readNext gives Invalid and atEnd then turns true, so the loop ends
            // just as it does after a good document. Only the hasError check below tells the two
            // apart.
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.name().toString();
            elements << name;
            // readElementText moves the reader on to the element's end tag, and the next readNext
            // continues from there. Attributes are read while the reader still stands on the start
            // tag. The comma in the vob branch keeps both appends under the one condition, so vobs
            // and chapters stay in step.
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
        // Two video elements are expected, one for the disc and one for the single title set, both
        // with the same standard.
        QCOMPARE(formats, (QStringList{format, format}));
        QCOMPARE(elements.count("pgc"), 3);  // the titles' own, none for a menu
        QCOMPARE(elements.count("titleset"), 1);
    }

    // Each run of one shape is a title set of that shape, in the list's order; the last title
    // of a set leaves the next one's number for the disc's menu, which starts it.
    void titleSetsFollowTheShapes_data()
    {
        // One letter stands for one title, so "WSWW" means titles 1 to 4 in the sets {1}, {2} and
        // {3, 4}.
        QTest::addColumn<QString>("shapes");  // W: 16:9, S: 4:3, one a title
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("posts");
        QTest::addColumn<QString>("menu");  // the menu's commands; empty: no menu
        // Each set reads as the aspect, a space and the widescreen attribute. A 4:3 set has no
        // widescreen value, hence the space at the end of "4:3 ".
        QTest::newRow("one shape: one set, no menu")
            << "WW" << QStringList{"16:9 nopanscan"} << QStringList{"jump title 2;", "exit;"} << "";
        // Title 1 stores 2 and title 2 stores 3, both disc-wide numbers that the menu tests. Title
        // 3 shares its set with title 4 and jumps there directly, as "title 2", because numbers
        // inside a set count from that set's start. The menu clears g0 before it jumps, so an old
        // number cannot choose a title later; with g0 at 0 it falls through to title 1.
        QTest::newRow("wide, standard, wide twice")
            << "WSWW" << QStringList{"16:9 nopanscan", "4:3 ", "16:9 nopanscan"}
            << QStringList{"g0 = 2; call vmgm menu 1;", "g0 = 3; call vmgm menu 1;", "jump title 2;", "exit;"}
            << "if (g0 eq 2) { g0 = 0; jump title 2; } if (g0 eq 3) { g0 = 0; jump title 3; } jump title 1;";
        QTest::newRow("standard then wide")
            << "SW" << QStringList{"4:3 ", "16:9 nopanscan"} << QStringList{"g0 = 2; call vmgm menu 1;", "exit;"}
            << "if (g0 eq 2) { g0 = 0; jump title 2; } jump title 1;";
        // A title set holds at most 99 titles.
        QTest::newRow("100 of one shape") << QString(100, 'S') << QStringList{"4:3 ", "4:3 "}
                                          << QStringList{"jump title 2;", "g0 = 100; call vmgm menu 1;", "exit;"}
                                          << "if (g0 eq 100) { g0 = 0; jump title 100; } jump title 1;";
    }
    void titleSetsFollowTheShapes()
    {
        QFETCH(QString, shapes);
        QFETCH(QStringList, sets);
        QFETCH(QStringList, posts);
        QFETCH(QString, menu);
        QList<Title> titles;
        // The size is read before the append, so the files are numbered from 1: /w/1.mpg, /w/2.mpg
        // and so on. The distinct names let the order check below notice a title that moved.
        for (const QChar c : shapes)
            titles << Title{QStringLiteral("/w/%1.mpg").arg(titles.size() + 1), 10,
                            c == 'W' ? VideoFormats::DvdAspect::Wide : VideoFormats::DvdAspect::Standard};
        QXmlStreamReader xml(titlesXml(titles, false));
        QStringList readSets, readPosts, vobs;
        QString readMenu;
        // Set at the first titleset and not cleared again. A video element before that belongs to
        // the disc and is left out; one after it counts as a set's shape.
        bool inTitleset = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.name().toString();
            // readMenu keeps its empty value when there is no pre element, which is what the
            // one-shape row expects.
            if (name == "titleset")
                inTitleset = true;
            else if (name == "video" && inTitleset)
                readSets << xml.attributes().value("aspect").toString() + " " +
                                xml.attributes().value("widescreen").toString();
            else if (name == "pre")
                readMenu = xml.readElementText();
            else if (name == "post")
                readPosts << xml.readElementText();
            else if (name == "vob")
                vobs << xml.attributes().value("file").toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(readSets, sets);
        QCOMPARE(vobs.size(), titles.size());
        for (qsizetype i = 0; i < vobs.size(); ++i)
            QCOMPARE(vobs[i], titles[i].file);
        // Of the 100 post commands only three are compared: the first, the last of the full set
        // (index 98, title 99) and the only one of the second set (index 99). The rest are merely
        // counted.
        if (shapes.size() == 100) {
            QCOMPARE(readPosts.size(), 100);
            readPosts = QStringList{readPosts[0], readPosts[98], readPosts[99]};
        }
        QCOMPARE(readPosts, posts);
        QCOMPARE(readMenu, menu);
    }

    // An empty phase in a row means that the line is not progress at all; -1 means progress
    // without a percentage.
    void progressOfTheirLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<double>("percent");  // -1: unmeasured
        QTest::newRow("image share") << " 16.84% done, estimate finish Sat Dec 19 00:34:20 2026"
                                     << "building" << 16.84;
        QTest::newRow("image share, no fraction") << "  5% done, estimate finish Sat Dec 19 00:34:20 2026"
                                                  << "building" << 5.0;
        QTest::newRow("image summary") << "29715 extents written (58 MB)"
                                       << "" << -1.0;
        // The line contains "12% done" but does not begin with it, so a file name cannot pass for
        // a share of the work.
        QTest::newRow("a percent in a name") << "genisoimage: cannot read 12% done.mpg"
                                             << "" << -1.0;
        QTest::newRow("authoring") << "STAT: VOBU 30 at 2MB, 2 PGCs"
                                   << "authoring" << -1.0;
        QTest::newRow("authoring error") << "ERR:  no video format specified for VMGM"
                                         << "" << -1.0;
    }
    void progressOfTheirLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, phase);
        QFETCH(double, percent);
        // The image parser is asked first and the authoring parser only if it declines. A row with
        // an empty phase therefore has to be refused by both, and the "authoring" row by the image
        // parser.
        std::optional<ProgressLine> p = imageProgressOf(line);
        if (!p)
            p = authoringProgressOf(line);
        QCOMPARE(p.has_value(), !phase.isEmpty());
        if (!p)
            return;
        QCOMPARE(p->phase, phase);
        QCOMPARE(p->measured(), percent >= 0);
        // An unmeasured line holds no percent to dereference, so the value is read only where the
        // row gives one.
        if (percent >= 0)
            QCOMPARE(*p->percent, percent);
    }

    // The expected id is in capitals, with a space turned into an underscore. If the disc name
    // leaves nothing usable, the last part of the working folder's path takes its place.
    void volumeIdOfTheDiscName_data()
    {
        QTest::addColumn<QString>("discName");
        QTest::addColumn<QString>("volumeId");
        QTest::newRow("none: the working folder's, as the sheet offers") << ""
                                                                         << "TARNOVIXVIDEO";
        QTest::newRow("a name") << "Summer 2026"
                                << "SUMMER_2026";
        QTest::newRow("nothing usable left") << "???"
                                             << "TARNOVIXVIDEO";
        // 36 characters go in: the 26 letters and the first six digits, 0 to 5, make up the 32
        // that remain.
        QTest::newRow("cut to 32") << "abcdefghijklmnopqrstuvwxyz0123456789"
                                   << "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    }
    void volumeIdOfTheDiscName()
    {
        QFETCH(QString, discName);
        QFETCH(QString, volumeId);
        QCOMPARE(DvdAuthoring::volumeId(discName, "/home/u/Documents/TarnovixVideo"), volumeId);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDvdAuthoring)
#include "tst_dvd_authoring.moc"
