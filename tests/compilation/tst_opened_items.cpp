// What the program does with the files and folders it is given when it starts: which argument
// is which address, and which list the items go onto.

#include "core/compilation/OpenedItems.h"
#include "core/compilation/PathBytes.h"

#include "support/TestHome.h"

#include <QtTest>

using namespace testsupport;

// Checks two steps from the start arguments to a list: urlOfArgument turns an argument and a
// working folder into an address, and planOpenedItems chooses one list for all the arguments and
// tells which items go onto it and which are refused. Qt Test runs initTestCase once before the
// tests; it lays out the files that the plan's rows name relative to m_root. Some slots have the
// same name as the function they test, so those calls need the leading :: to reach the function
// and not the slot.
class TestOpenedItems : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The plan looks at names and kinds only: empty files serve.
        m_root = makeDir("given");
        // LOUD.MP3 and w.MKV are there to show that the case of a suffix doesn't matter. The
        // gone.* names used in the rows below must not be added here, as they stand for missing
        // files.
        for (const char* name : {"a.mp3", "b.wav", "LOUD.MP3", "v.mpg", "w.MKV", "clip.webm", "notes.txt",
                                 "Holiday/beach.jpg", "Tracks/t1.flac", "Tracks/t2.ogg", "Tracks/cover.jpg"})
            writeFile(m_root + "/" + name, QByteArray());
    }

    void urlOfArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("url");
        QTest::newRow("absolute path") << "/music/a.mp3"
                                       << "file:///music/a.mp3";
        // Resolved against the working folder /work/folder, with "sub/.." taken out.
        QTest::newRow("relative path") << "sub/../a.mp3"
                                       << "file:///work/folder/a.mp3";
        // An argument that is already a file address keeps its escapes: %20 must not be escaped
        // again to %2520.
        QTest::newRow("file address") << "file:///music/a%20b.mp3"
                                      << "file:///music/a%20b.mp3";
        QTest::newRow("file address, one slash") << "file:/music/a.mp3"
                                                 << "file:///music/a.mp3";
        QTest::newRow("web address") << "https://example.org/a.mp3"
                                     << "https://example.org/a.mp3";
        // Read as an address this would have the scheme "a". It is taken as a file name in the
        // working folder.
        QTest::newRow("colon in a name") << "a:b.mp3"
                                         << "file:///work/folder/a:b.mp3";
        // In a plain path a percent sign is an ordinary character, so the name's "%20" becomes
        // %2520 and doesn't turn into a blank.
        QTest::newRow("space and percent in a path") << "/music/a b%20.mp3"
                                                     << "file:///music/a b%2520.mp3";
    }
    void urlOfArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, url);
        // Both sides are written fully encoded, so a row may spell the expected address with a raw
        // blank.
        QCOMPARE(::urlOfArgument(argument, "/work/folder").toString(QUrl::FullyEncoded),
                 QUrl(url).toString(QUrl::FullyEncoded));
    }

    void planOpenedItems_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The enum travels as an int, so it needs no metatype declaration.
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("added");  // relative to the fixture, " (file)" for a single data file
        QTest::addColumn<int>("refused");
        const int audio = int(OpenedList::Audio), video = int(OpenedList::Video), data = int(OpenedList::Data),
                  none = int(OpenedList::None);
        QTest::newRow("audio files") << QStringList{"a.mp3", "LOUD.MP3", "b.wav"} << audio
                                     << QStringList{"a.mp3", "LOUD.MP3", "b.wav"} << 0;
        // a.mp3 comes first and chooses the Audio list. v.mpg and notes.txt don't fit it and make
        // the 2 refused; b.wav after them is still taken.
        QTest::newRow("audio first: the video file and the text are named")
            << QStringList{"a.mp3", "v.mpg", "notes.txt", "b.wav"} << audio << QStringList{"a.mp3", "b.wav"} << 2;
        // The folder is replaced by its audio files. Its cover.jpg is left out without counting as
        // refused, unlike a file that was given by itself.
        QTest::newRow("audio first: a folder gives its audio files")
            << QStringList{"b.wav", "Tracks"} << audio << QStringList{"b.wav", "Tracks/t1.flac", "Tracks/t2.ogg"} << 0;
        QTest::newRow("video first") << QStringList{"w.MKV", "a.mp3", "v.mpg"} << video << QStringList{"w.MKV", "v.mpg"}
                                     << 1;
        QTest::newRow("webm counts as video") << QStringList{"clip.webm"} << video << QStringList{"clip.webm"} << 0;
        // On the Data list a folder stays one item and is not opened up, and audio and video files
        // are taken as plain files.
        QTest::newRow("folder first: the Data list takes everything")
            << QStringList{"Holiday", "a.mp3", "v.mpg"} << data
            << QStringList{"Holiday", "a.mp3 (file)", "v.mpg (file)"} << 0;
        QTest::newRow("other file first")
            << QStringList{"notes.txt", "Holiday"} << data << QStringList{"notes.txt (file)", "Holiday"} << 0;
        // The missing file and the web address have no say in the choice of list, but both count
        // as refused.
        QTest::newRow("the first item that is here decides")
            << QStringList{"gone.txt", "https://example.org/x", "a.mp3"} << audio << QStringList{"a.mp3"} << 2;
        // With no usable item the list is None, and each argument is still counted as refused.
        QTest::newRow("nothing here") << QStringList{"gone.mp3", "https://example.org/x.mp3"} << none << QStringList{}
                                      << 2;
    }
    void planOpenedItems()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, list);
        QFETCH(QStringList, added);
        QFETCH(int, refused);
        const OpenedItems opened = ::planOpenedItems(arguments, m_root);
        QStringList got;
        // Paths are made relative so that the rows don't depend on where the fixture lies. The
        // mark is added for the Data list only, so the audio and video rows don't check isFile.
        for (const DroppedItem& item : opened.plan.items)
            got << QDir(m_root).relativeFilePath(item.path) +
                       (item.isFile && opened.list == OpenedList::Data ? " (file)" : "");
        QCOMPARE(int(opened.list), list);
        QCOMPARE(got, added);
        QCOMPARE(opened.plan.refused.size(), refused);
    }

private:
    // A path keeps its bytes through the text the lists hold and through a file: address;
    // valid UTF-8 reads as Qt reads it.
    void pathBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("plain") << QByteArray("/music/a b.mp3") << false;
        QTest::newRow("UTF-8") << QByteArray("/music/\xc3\xbc"
                                             "ber \xe2\x82\xac \xf0\x9f\x8e\xb5.wav")
                               << false;
        QTest::newRow("0xff") << QByteArray("/music/tone\xff.wav") << true;
        QTest::newRow("Latin-1 name") << QByteArray("/music/\xfc"
                                                    "ber.wav")
                                      << true;
        QTest::newRow("cut sequence at the end") << QByteArray("/music/a\xc3") << true;
        QTest::newRow("lead without its follower") << QByteArray("/music/\xc3(.wav") << true;
        QTest::newRow("overlong slash") << QByteArray("/music/\xc0\xaf.wav") << true;
        QTest::newRow("encoded surrogate") << QByteArray("/music/\xed\xa0\x80.wav") << true;
        QTest::newRow("past U+10FFFF") << QByteArray("/music/\xf4\x90\x80\x80.wav") << true;
        QTest::newRow("percent and hash") << QByteArray("/music/50%#1\xff?.wav") << true;
    }
    void pathBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, foreign);
        const QString path = pathFromBytes(bytes);
        QCOMPARE(hasForeignBytes(path), foreign);
        QCOMPARE(bytesOfPath(path), bytes);
        if (!foreign)
            QCOMPARE(path, QString::fromUtf8(bytes));
        const QUrl url = urlOfPath(path);
        QVERIFY(url.isLocalFile());
        QCOMPARE(pathOfUrl(url), path);
        QCOMPARE(pathOfUrl(QUrl::fromEncoded(url.toEncoded())), path);  // as a drop carries it
    }

    // Set once in initTestCase; the plan's test uses it both as working folder and as base for the
    // relative names.
    QString m_root;
};

QTEST_GUILESS_MAIN(TestOpenedItems)
#include "tst_opened_items.moc"
