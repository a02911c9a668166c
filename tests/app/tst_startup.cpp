// Start-up as a user meets it: each start is a real process in a HOME prepared for the case.

#include "core/settings/ColorRGBA.h"
#include "core/settings/Settings.h"

#include "support/TestHome.h"
#include "support/VirtualScreen.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <cstdio>
#include <limits>

using namespace testsupport;

namespace {

// Runs the probe program as a process of its own in a prepared home folder and judges it by its
// exit status, the lines it prints and the files it leaves. start() builds the environment, waits
// for the probe to end and sorts its output into this struct. store() and forget() change the
// settings file between two starts, and stored() reads what a start left there. A test that needs
// a program already used once calls start() again on the same home, while a new home makes the
// next start a first one.
struct Start {
    // Stays apart from the ordinary status 0; the test that has the program killed expects -1 from
    // run() as well.
    int exitCode = -1;
    // Set by the line STARTED; it stays false when the program gives up during start-up, whatever
    // its exit status is.
    bool started = false;
    // The name=value lines printed after STARTED; a name printed twice keeps its last value.
    QMap<QString, QString> values;
    // What follows the word ALERT in its line: title, text and buttons with tabs between them, a
    // line break in the text being written as a backslash and an n.
    QStringList alerts;
    QString output;
};

// Counts on through every test and data row, so no two of them get the same home and nothing one
// start leaves behind reaches another case.
int caseCounter = 0;

QString newCaseHome() { return makeDir(QString("case-%1").arg(++caseCounter)); }

// `extra` is added to the environment last.
Start start(const QString& caseHome, const QStringList& args = {}, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", caseHome);
    // If set, it would move the settings file out of the case's home, and confPath() would look in
    // the wrong place.
    env.remove("XDG_CONFIG_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Inserted after the defaults, so a caller can replace them, as the sheet test does with the
    // platform.
    env.insert(extra);
    const ToolResult r = run(STARTUP_PROBE, args, env, 60000);
    Start s;
    s.exitCode = r.exitCode;
    s.output = r.output;
    for (const QString& line : r.output.split('\n')) {
        if (line == "STARTED")
            s.started = true;
        else if (line.startsWith("ALERT\t"))
            s.alerts << line.mid(6);
        else if (const qsizetype eq = line.indexOf('='); eq > 0 && s.started)
            s.values.insert(line.left(eq), line.mid(eq + 1));
    }
    return s;
}

QString confPath(const QString& caseHome) { return caseHome + "/.config/Quillanbrook/Tarnovix.conf"; }

// The settings file as another program would read it.
QVariant stored(const QString& caseHome, const QString& key)
{
    QSettings s(confPath(caseHome), QSettings::IniFormat);
    // A missing key gives an invalid QVariant, which is how the tests tell "not stored" from
    // "stored as an empty text".
    return s.value(key);
}

void store(const QString& caseHome, const QString& key, const QVariant& value)
{
    QSettings s(confPath(caseHome), QSettings::IniFormat);
    s.setValue(key, value);
    // Writes the file now, so the next start of the probe finds the change.
    s.sync();
}

void forget(const QString& caseHome, const QString& key)
{
    QSettings s(confPath(caseHome), QSettings::IniFormat);
    // Removes the key altogether; storing an empty text would be a different case for the program.
    s.remove(key);
    s.sync();
}

QString colourText(const ColorRGBA& c)
{
    // Seventeen digits identify a double, so comparing this text with the probe's compares the
    // exact numbers.
    return QString::asprintf("%.17g %.17g %.17g %.17g", c.red, c.green, c.blue, c.alpha);
}

// This array and the two after it belong together by position: entry i of each is the key, the
// default and the probe's name for one colour. A colour added to one must be added to all three,
// and to the count in firstRun().
const char* const colourKeys[] = {SettingsKeys::colorTableBackground, SettingsKeys::colorTableForeground,
                                  SettingsKeys::colorToolbar, SettingsKeys::colorBottomBar,
                                  SettingsKeys::colorSpaceOccupiedBar};
const ColorRGBA colourDefaults[] = {ThemeDefaults::tableBackground, ThemeDefaults::tableForeground,
                                    ThemeDefaults::toolbar, ThemeDefaults::bottomBar, ThemeDefaults::spaceOccupiedBar};
const char* const colourFields[] = {"colorTableBackground", "colorTableForeground", "colorToolbar", "colorBottomBar",
                                    "colorSpaceOccupiedBar"};

}  // namespace

// Qt Test runs the slots in the order declared, initTestCase() first. The tests share the sources
// made there but each start gets a home from newCaseHome(), so a test can also be run alone.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstRun();
    void secondRunRecreatesAFolderAndSeedsNothing();
    void leftoversAtAnyDepthAreRemoved();
    void plainFileInPlaceOfTheGeneralFolder();
    void folderThatCannotBeCreated_data();
    void folderThatCannotBeCreated();
    void workingFolderThatIsALink_data();
    void workingFolderThatIsALink();
    void alternatingRowsSetting_data();
    void alternatingRowsSetting();
    void formatSettingsAreReadAsTheyStand();
    void storedColoursComeBackExactly();
    void markerWithoutAReadableColourGivesTheDefault();
    void endRequestsWhileASheetIsUp_data();
    void endRequestsWhileASheetIsUp();
    void itemsGivenOnTheCommandLine_data();
    void itemsGivenOnTheCommandLine();
    void aNameThatIsNotUtf8OnTheCommandLine();
    void aChangeIsInTheFileWhenTheProgramIsKilled_data();
    void aChangeIsInTheFileWhenTheProgramIsKilled();

private:
    // The X server for the sheet tests; the other starts use Qt's offscreen platform and do not
    // need it.
    std::unique_ptr<VirtualScreen> m_screen;
    QString m_media;
    QString m_dataFolder;
};

void TestStartup::initTestCase()
{
    m_screen = std::make_unique<VirtualScreen>();
    // Four tones, made with 1.5, 2, 2.5 and 3 as their second argument. The sheet test later
    // expects four rows in the list and four tracks on the disc from this folder.
    m_media = makeDir("media");
    for (int i = 1; i <= 4; ++i)
        makeTone(QString("%1/tone%2.wav").arg(m_media).arg(i), 1.0 + i / 2.0);
    m_dataFolder = makeDir("sources/Holiday");
    // The size is used again: the image burnt from this folder must be larger than these 300000
    // bytes.
    writeFile(m_dataFolder + "/beach.jpg", QByteArray(300000, 'b'));
    makeMedia(home() + "/sources/clip.mpg", {"-f", "lavfi", "-i", "testsrc=d=1:s=160x120", "-c:v", "mpeg2video"});
    writeFile(home() + "/sources/notes.txt", "notes\n");
}

void TestStartup::firstRun()
{
    const QString h = newCaseHome();
    const Start s = start(h);
    QVERIFY2(s.started, qPrintable(s.output));
    QCOMPARE(s.exitCode, 0);
    QVERIFY(s.alerts.isEmpty());

    const QString docs = h + "/Documents";
    QCOMPARE(s.values["s_Output_Folder"], docs + "/Tarnovix");
    for (const QString& f : QStringList{"Tarnovix", "TarnovixAudio", "TarnovixVideo", "TarnovixData"}) {
        QVERIFY2(QFileInfo(docs + "/" + f).isDir(), qPrintable(f));
        // Hidden and System are included so that a dot file or a dangling link left behind also
        // counts as content.
        QVERIFY(QDir(docs + "/" + f).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }
    // The first start stores "0" for both formats, and that is what makes the standard NTSC and
    // the sound AC-3 further down; without a stored value they would be PAL and MPEG-2.
    QCOMPARE(stored(h, SettingsKeys::videoFormat).toString(), QString("0"));
    QCOMPARE(stored(h, SettingsKeys::audioFormat).toString(), QString("0"));
    QCOMPARE(stored(h, SettingsKeys::alternatingRows).toString(), QString("1"));
    for (int i = 0; i < 5; ++i) {
        const QString key = colourKeys[i];
        // Each colour is stored as two entries: the encoded components under the key, and this
        // marker under the key with "_String" added.
        QCOMPARE(stored(h, key + "_String").toString(), QString("Recorded"));
        const std::optional<ColorRGBA> c = decodeColor(stored(h, key).toByteArray());
        QVERIFY2(c.has_value(), qPrintable(key));
        QCOMPARE(*c, colourDefaults[i]);
        QCOMPARE(s.values[colourFields[i]], colourText(colourDefaults[i]));
    }

    QCOMPARE(s.values["videoStandard"], QString("NTSC"));
    QCOMPARE(s.values["videoSound"], QString("AC-3"));
    QCOMPARE(s.values["tab"], QString("0"));
    QCOMPARE(s.values["tabIdentifier"], QString("1"));
    QCOMPARE(s.values["burnTitle"], QString("Burn Audio CD"));
    QCOMPARE(s.values["windowTitle"], QString("Tarnovix"));
    QCOMPARE(s.values["windowVisible"], QString("1"));
    QCOMPARE(s.values["m_b_Debug_Mode"], QString("0"));
    QCOMPARE(s.values["debugChecked"], QString("0"));
    QCOMPARE(s.values["s_Current_Drive_Number"], QString("1"));
    QCOMPARE(s.values["i_Type_of_New_Disc"], QString("1"));
    QCOMPARE(s.values["kinds"], QString("0 0 0"));
    QCOMPARE(s.values["bordered"], QString("10010100"));
    QCOMPARE(s.values["sortFlags"], QString("1000"));
    QCOMPARE(s.values["b_List_Alternating_Rows"], QString("1"));
    QCOMPARE(s.values["tableAlternating"], QString("1"));
    QVERIFY(s.values["sffmpegPath"].endsWith("/Resources/ffmpeg"));
}

void TestStartup::secondRunRecreatesAFolderAndSeedsNothing()
{
    const QString h = newCaseHome();
    QVERIFY(start(h).started);
    // Takes away what the first start stored, so a second start that stored defaults again would
    // show. Documents/Tarnovix stays, and only the audio folder is removed.
    forget(h, SettingsKeys::videoFormat);
    forget(h, SettingsKeys::audioFormat);
    QVERIFY(QDir(h + "/Documents/TarnovixAudio").removeRecursively());

    const Start s = start(h);
    QVERIFY(s.started);
    QVERIFY(QFileInfo(h + "/Documents/TarnovixAudio").isDir());
    // Invalid means the key is absent, not merely empty: the second start made the missing folder
    // again but wrote no format.
    QVERIFY(!stored(h, SettingsKeys::videoFormat).isValid());
    QVERIFY(!stored(h, SettingsKeys::audioFormat).isValid());
    // No value: video discs are then made in PAL with MPEG-2 audio.
    QCOMPARE(s.values["videoStandard"], QString("PAL"));
    QCOMPARE(s.values["videoSound"], QString("MPEG-2"));
}

void TestStartup::leftoversAtAnyDepthAreRemoved()
{
    const QString h = newCaseHome();
    QVERIFY(start(h).started);
    const QString docs = h + "/Documents";
    // Leftovers at several levels, a hidden file among them, are spread over the four folders
    // because each is emptied on its own.
    writeFile(docs + "/Tarnovix/a/b/c/deep.txt", "x");
    writeFile(docs + "/TarnovixAudio/01 Track.wav", "x");
    writeFile(docs + "/TarnovixVideo/.hidden", "x");
    writeFile(docs + "/TarnovixData/Photos 1/Photos/img.jpg", "x");
    // A link inside a working folder goes; what it points at stays.
    const QString keep = writeFile(h + "/keep/precious.txt", "keep me");
    // A link to a folder is the risky entry: a removal that went down through it would delete the
    // user's file behind it.
    QVERIFY(QFile::link(h + "/keep", docs + "/TarnovixData/link-to-keep"));

    // This second start does the emptying, and it must leave the four folders themselves in place.
    QVERIFY(start(h).started);
    for (const QString& f : QStringList{"Tarnovix", "TarnovixAudio", "TarnovixVideo", "TarnovixData"}) {
        QVERIFY(QFileInfo(docs + "/" + f).isDir());
        QVERIFY2(QDir(docs + "/" + f).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 qPrintable(f));
    }
    QCOMPARE(readFile(keep), QByteArray("keep me"));
}

void TestStartup::plainFileInPlaceOfTheGeneralFolder()
{
    const QString h = newCaseHome();
    // The home is otherwise new and has no settings file. Still no format is stored below, so
    // something standing at this path is enough for the start not to count as the first.
    writeFile(h + "/Documents/Tarnovix", "a file, not a folder");
    const Start s = start(h);
    QVERIFY(s.started);
    // The file is neither replaced nor emptied, and the start goes on to make the other folders.
    QVERIFY(QFileInfo(h + "/Documents/Tarnovix").isFile());
    QCOMPARE(readFile(h + "/Documents/Tarnovix"), QByteArray("a file, not a folder"));
    QVERIFY(QFileInfo(h + "/Documents/TarnovixAudio").isDir());
    QVERIFY(!stored(h, SettingsKeys::videoFormat).isValid());
    QCOMPARE(s.values["videoStandard"], QString("PAL"));
}

void TestStartup::folderThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("blocked");  // the Documents entry that cannot become a folder
    QTest::addColumn<QString>("informative");
    QTest::addColumn<QString>("why");  // after the case's HOME
    // An empty first column stands for Documents itself. The %1 is filled in later with the case's
    // home, which is known only once the test runs; the message then also names the file that is
    // in the way.
    QTest::newRow("Documents is a file") << ""
                                         << "Error #0008. Application will exit."
                                         << "/Documents/Tarnovix: Not a directory (%1/Documents)";
    QTest::newRow("audio") << "TarnovixAudio"
                           << "Error #0009. Application will exit."
                           << "/Documents/TarnovixAudio: Not a directory";
    QTest::newRow("video") << "TarnovixVideo"
                           << "Error #000a. Application will exit."
                           << "/Documents/TarnovixVideo: Not a directory";
    QTest::newRow("data") << "TarnovixData"
                          << "Error #000b. Application will exit."
                          << "/Documents/TarnovixData: Not a directory";
}

void TestStartup::folderThatCannotBeCreated()
{
    QFETCH(QString, blocked);
    QFETCH(QString, informative);
    QFETCH(QString, why);
    const QString h = newCaseHome();
    // With a plain file at Documents none of the folders below it can be made, and the first one
    // tried, the general folder, is reported.
    if (blocked.isEmpty()) {
        writeFile(h + "/Documents", "not a folder");
    } else {
        // A link to a place below a plain file: nothing exists there, and no folder can be made
        // there, whoever runs the test (root included).
        makeDir(h + "/Documents/Tarnovix");
        writeFile(h + "/plain", "x");
        QVERIFY(QFile::link(h + "/plain/below", h + "/Documents/" + blocked));
    }
    const Start s = start(h);
    // Giving up still ends with status 0, so the exit status cannot show the failure; the missing
    // STARTED line and the alert do.
    QCOMPARE(s.exitCode, 0);
    QVERIFY2(!s.started, qPrintable(s.output));
    // The number as it always was, then which folder could not be made and why.
    QCOMPARE(s.alerts, QStringList{"Error\t" + informative + "\\n\\nCould not make " + h + why.arg(h) + "\tClose"});
}

void TestStartup::workingFolderThatIsALink_data()
{
    // Each row puts the link in place of one folder: in the first that is the general folder, in
    // the others the general folder is a real one.
    QTest::addColumn<QString>("folder");
    QTest::newRow("general") << "Tarnovix";
    QTest::newRow("audio") << "TarnovixAudio";
    QTest::newRow("data") << "TarnovixData";
}

void TestStartup::workingFolderThatIsALink()
{
    // Emptying a working folder must never reach what a link in its place points at: the link
    // goes, a folder of its own takes its place, and the files it pointed at stay.
    QFETCH(QString, folder);
    const QString h = newCaseHome();
    makeDir(h + "/Documents/Tarnovix");
    const QString precious = makeDir(h + "/precious");
    writeFile(precious + "/thesis.txt", "years of work");
    makeDir(precious + "/chapters");
    writeFile(precious + "/chapters/one.txt", "one");
    // One of these two calls clears the path, whether a file or a folder stands there, because a
    // link cannot be made over an existing name. In the "general" row it is the folder made a few
    // lines above.
    QFile::remove(h + "/Documents/" + folder);
    QDir(h + "/Documents/" + folder).removeRecursively();
    QVERIFY(QFile::link(precious, h + "/Documents/" + folder));
    const Start s = start(h);
    QVERIFY2(s.started, qPrintable(s.output));
    QCOMPARE(readFile(precious + "/thesis.txt"), QByteArray("years of work"));
    QCOMPARE(readFile(precious + "/chapters/one.txt"), QByteArray("one"));
    const QFileInfo now(h + "/Documents/" + folder);
    // Both parts are needed: isDir() follows links, so it would also be true if the old link were
    // still there.
    QVERIFY(now.isDir() && !now.isSymLink());
    // The start also has to say in its output that it replaced a link, and where that link led, so
    // the user can find the files again.
    QVERIFY2(s.output.contains("was a symbolic link to " + precious), qPrintable(s.output));
}

void TestStartup::alternatingRowsSetting_data()
{
    // The columns are the text stored before the start, the number the program reads from it, the
    // text in the file afterwards, and whether the list is drawn with stripes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QString>("tableAlternating");
    QTest::newRow("abc reads as 0 and stays") << "abc"
                                              << "0"
                                              << "abc"
                                              << "0";
    // An empty text counts as not set: the program takes 1 and writes it back, unlike "abc", which
    // is read as 0 and left alone.
    QTest::newRow("empty gives 1 and is stored") << ""
                                                 << "1"
                                                 << "1"
                                                 << "1";
    QTest::newRow("1") << "1"
                       << "1"
                       << "1"
                       << "1";
    QTest::newRow("0") << "0"
                       << "0"
                       << "0"
                       << "0";
    // The number 2 is kept as read but draws no stripes, so the table tests for exactly 1 and not
    // for anything other than 0.
    QTest::newRow(" 2x reads as 2") << " 2x"
                                    << "2"
                                    << " 2x"
                                    << "0";
}

void TestStartup::alternatingRowsSetting()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, storedAfter);
    QFETCH(QString, tableAlternating);
    const QString h = newCaseHome();
    // Written before the first start in this home, so the test also shows that storing the
    // defaults does not overwrite a text already there.
    store(h, SettingsKeys::alternatingRows, text);
    const Start s = start(h);
    QVERIFY(s.started);
    QCOMPARE(s.values["b_List_Alternating_Rows"], field);
    QCOMPARE(stored(h, SettingsKeys::alternatingRows).toString(), storedAfter);
    QCOMPARE(s.values["tableAlternating"], tableAlternating);
}

void TestStartup::formatSettingsAreReadAsTheyStand()
{
    const QString h = newCaseHome();
    // The first start stores "0" in both keys; the loop then replaces them, so each later start
    // finds a value the user could have left.
    QVERIFY(start(h).started);
    // The empty text belongs in this list: it is not "0" either, so it gives PAL and, unlike the
    // empty stripes setting, is not filled in.
    for (const QString& text : {QString("1"), QString(""), QString("abc")}) {
        store(h, SettingsKeys::videoFormat, text);
        store(h, SettingsKeys::audioFormat, text);
        const Start s = start(h);
        // Anything but "0" is PAL with MPEG-2 audio.
        QCOMPARE(s.values["videoStandard"], QString("PAL"));
        QCOMPARE(s.values["videoSound"], QString("MPEG-2"));
        // A later start never rewrites them.
        QCOMPARE(stored(h, SettingsKeys::videoFormat).toString(), text);
    }
}

void TestStartup::storedColoursComeBackExactly()
{
    const QString h = newCaseHome();
    QVERIFY(start(h).started);
    // Numbers that a float or a short decimal could not hold, such as 1/3 and a blue-to-alpha step
    // just below 1, so any rounding on the way would show.
    const ColorRGBA chosen{0.32156863808631897, 0.1, 1.0 / 3.0, 0.999999999999};
    store(h, SettingsKeys::colorToolbar, encodeColor(chosen));
    const Start s = start(h);
    QCOMPARE(s.values["colorToolbar"], colourText(chosen));
    // The marker written at the first start is not written again.
    QCOMPARE(stored(h, QString(SettingsKeys::colorToolbar) + "_String").toString(), QString("Recorded"));
    // The start may not write a rounded colour back: the file must still decode to the very
    // numbers stored before it.
    QCOMPARE(decodeColor(stored(h, SettingsKeys::colorToolbar).toByteArray()), std::optional<ColorRGBA>(chosen));
}

void TestStartup::markerWithoutAReadableColourGivesTheDefault()
{
    const QString h = newCaseHome();
    // The markers claim that colours were stored already, so a start that trusted the marker alone
    // would take the unusable entries. Four colours are spoilt in different ways: wrong bytes, no
    // entry, a NaN and components out of range.
    store(h, QString(SettingsKeys::colorBottomBar) + "_String", "Recorded");
    store(h, SettingsKeys::colorBottomBar, QByteArray("not a colour"));
    store(h, QString(SettingsKeys::colorSpaceOccupiedBar) + "_String", "Recorded");  // no colour at all
    // Well encoded, but no colour: a NaN and a component out of range.
    store(h, QString(SettingsKeys::colorTableForeground) + "_String", "Recorded");
    store(h, SettingsKeys::colorTableForeground, encodeColor({std::numeric_limits<double>::quiet_NaN(), 1, 1, 1}));
    store(h, QString(SettingsKeys::colorTableBackground) + "_String", "Recorded");
    // A grey in the 0..255 form. The encoding itself is sound, so this is refused for its range
    // alone, the components having to lie between 0 and 1.
    store(h, SettingsKeys::colorTableBackground, encodeColor({82, 82, 82, 1}));
    const Start s = start(h);
    QVERIFY(s.started);
    // Every field is compared with its own default, which also catches a fallback that hands one
    // colour to another field.
    QCOMPARE(s.values["colorTableForeground"], colourText(ThemeDefaults::tableForeground));
    QCOMPARE(s.values["colorTableBackground"], colourText(ThemeDefaults::tableBackground));
    QCOMPARE(s.values["colorBottomBar"], colourText(ThemeDefaults::bottomBar));
    QCOMPARE(s.values["colorSpaceOccupiedBar"], colourText(ThemeDefaults::spaceOccupiedBar));
}

void TestStartup::endRequestsWhileASheetIsUp_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("request");
    // Four sheets with four requests each give sixteen rows, and each row starts a program of its
    // own.
    for (const char* sheet : {"converting", "adding", "busy", "data"})
        for (const char* request : {"escape", "close-sheet", "close-main", "quit-key"})
            QTest::addRow("%s sheet, %s", sheet, request) << QString(sheet) << QString(request);
}

// On a real X server, with the close requests sent as a window manager sends them: closing the
// main window or Quit ends the program at once with status 0 while the list is being converted,
// added or looked at; while a disc is being written they ask first (Escape keeps writing, Stop
// and Quit stops the write and ends the program once the utility has gone). Escape and a close
// request to the sheet leave the sheet up and its work going to its end.
void TestStartup::endRequestsWhileASheetIsUp()
{
    QFETCH(QString, sheet);
    QFETCH(QString, request);
    // Asked here and not in initTestCase(), so a screen that did not come up fails these rows with
    // its reason and leaves the other tests running.
    QVERIFY2(!m_screen->display().isEmpty(), qPrintable(m_screen->failure()));
    const QString h = newCaseHome();
    const QString drive = makeDir(h + "/drives/cd");
    writeFile(drive + "/medium", "CD-R blank\n");
    QProcessEnvironment env;
    // Replaces the offscreen platform, since start() inserts these entries last. The close
    // requests need a real X display.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", m_screen->display());
    env.insert("TARNOVIX_VIRTUAL_DRIVES", drive);
    const Start s =
        start(h, {"--sheet", sheet, "--request", request, "--media", m_media, "--folder", m_dataFolder}, env);
    // Shows that the sheet was on the screen; without it the request would have tested nothing.
    QVERIFY2(s.output.contains("SHEET UP"), qPrintable(s.output));
    QCOMPARE(s.exitCode, 0);
    QVERIFY(!s.output.contains("STILL RUNNING"));
    // The one pair of cases with a question: a write is under way, and both ways of ending the
    // program have to ask before they stop it.
    if ((request == "close-main" || request == "quit-key") && sheet == "busy") {
        QVERIFY2(s.output.contains("QUESTION\tA disc is being written. Stop writing and quit?\t"),
                 qPrintable(s.output));
        QVERIFY2(s.output.contains("\tKeep Writing|Stop and Quit\n"), qPrintable(s.output));
        // The first answer given was to keep writing, and the write went on; the program ended
        // only after the later answer to stop.
        QCOMPARE(s.values["keptWriting"], QString("1"));
        // The write was stopped, not finished, and the utility went before the program did.
        QVERIFY2(!s.output.contains("workDone="), qPrintable(s.output));
        const QString pid = s.values["utilityPid"];
        // Process 0 has no folder in /proc, so without this check a utility that was never started
        // would pass the next one as gone.
        QVERIFY2(pid.toLongLong() > 0, qPrintable(s.output));
        QVERIFY2(!QFileInfo::exists("/proc/" + pid), qPrintable(pid));
        // The drive is free for the next start.
        QProcessEnvironment drives = QProcessEnvironment::systemEnvironment();
        // A separate run of the utility on the same drive: if the stopped write still held it, the
        // status could not be read.
        drives.insert("TARNOVIX_VIRTUAL_DRIVES", drive);
        const ToolResult status = run(buildResources() + "/drutil", {"status", "-drive", "1"}, drives, 30000);
        QVERIFY2(status.exitCode == 0 && status.output.contains("Type:"), qPrintable(status.output));
        // The checks below are for work that came to its end, which this write did not.
        return;
    }
    if (request == "close-main" || request == "quit-key") {
        // At once: the work under way never came to its end.
        QVERIFY2(!s.output.contains("workDone="), qPrintable(s.output));
        return;
    }
    // Reached only for Escape and for the close request to the sheet: both must change nothing, so
    // the work finishes and the sheet is there until then.
    QCOMPARE(s.values["sheetStayed"], QString("1"));
    QCOMPARE(s.values["workDone"], QString("1"));
    if (sheet == "converting") {
        QCOMPARE(s.values["listed"], QString("4"));
        // A cue sheet has one TRACK line for each track, so the four tones were written and not
        // just listed.
        QCOMPARE(QString::fromUtf8(readFile(drive + "/disc.cue")).count("TRACK "), 4);
    } else if (sheet == "adding") {
        QCOMPARE(s.values["listed"], QString("4"));
    } else if (sheet == "data") {
        QCOMPARE(s.values["listed"], QString("1"));
        // The image has to be larger than the one picture in the folder, which shows that its
        // content went onto the disc and not only its name.
        QVERIFY(QFileInfo(drive + "/disc.iso").size() > 300000);
    }
}

void TestStartup::itemsGivenOnTheCommandLine_data()
{
    // Paths relative to the fixture; the arguments as the desktop or a shell passes them.
    QTest::addColumn<QStringList>("arguments");
    // The tab is the number the probe prints: 1 for audio, 2 for video and 3 for data in these
    // rows.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("mediaList");
    QTest::addColumn<QStringList>("dataList");
    QTest::addColumn<QString>("named");  // what the one box names; empty: no box
    // Qt Test calls a _data slot just before its test and after initTestCase(), so the members
    // used in the rows are already filled.
    const QString src = home() + "/sources";
    // Relative to the test's own current folder, so the probe has to be started in that same
    // folder for the path to lead back to the file.
    const auto relative = [](const QString& path) { return QDir::current().relativeFilePath(path); };
    // The first file decides: tone2.wav makes this an audio list, so clip.mpg is left out and
    // named. The tones stay in the order given, 2 before 1, and are not sorted.
    QTest::newRow("audio first: the video file is named")
        << QStringList{m_media + "/tone2.wav", src + "/clip.mpg", m_media + "/tone1.wav"} << "1"
        << QStringList{m_media + "/tone2.wav", m_media + "/tone1.wav"} << QStringList{}
        << "clip.mpg is not one of the audio files";
    QTest::newRow("video by its file address") << QStringList{QUrl::fromLocalFile(src + "/clip.mpg").toString()} << "2"
                                               << QStringList{src + "/clip.mpg"} << QStringList{} << "";
    // The folder in front makes it a data list, where a plain file is marked with "(file)". The
    // missing path is named in the box but does not keep the other two out.
    QTest::newRow("a folder and a file, by relative paths")
        << QStringList{relative(m_dataFolder), relative(src + "/notes.txt"), src + "/gone.mp3"} << "3" << QStringList{}
        << QStringList{m_dataFolder, src + "/notes.txt (file)"} << "gone.mp3 does not exist.";
}

// The program started as the desktop entry starts it with files: they land in the list of the
// first one's kind, shown on its tab, through the adding jobs; the rest is named in one box.
void TestStartup::itemsGivenOnTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, tab);
    QFETCH(QStringList, mediaList);
    QFETCH(QStringList, dataList);
    QFETCH(QString, named);
    const Start s = start(newCaseHome(), QStringList{"--open"} + arguments);
    QVERIFY2(s.started, qPrintable(s.output));
    QCOMPARE(s.exitCode, 0);
    QCOMPARE(s.values["openedTab"], tab);
    QCOMPARE(s.values["mediaList"], mediaList.join('|'));
    QCOMPARE(s.values["dataList"], dataList.join('|'));
    // In each row one of the two lists is empty, so the sum is the number of rows the chosen tab
    // should show; entries that were listed but not displayed would make it differ.
    QCOMPARE(s.values["shownRows"], QString::number(mediaList.size() + dataList.size()));
    if (named.isEmpty()) {
        QVERIFY2(s.alerts.isEmpty(), qPrintable(s.alerts.join('\n')));
    } else {
        // Exactly one box, however many arguments were left out.
        QCOMPARE(s.alerts.size(), 1);
        QVERIFY2(s.alerts.first().contains(named), qPrintable(s.alerts.first()));
    }
}

// A file whose name holds the byte 0xff, as a shell passes it: listed under its own bytes, not
// "does not exist".
void TestStartup::aNameThatIsNotUtf8OnTheCommandLine()
{
    const QString folder = makeDir("foreign");
    // The escape ends at the dot, which is no hexadecimal digit, so the name holds the single byte
    // 0xff. A QString could not carry that byte unchanged, hence the QByteArray.
    const QByteArray name = QFile::encodeName(folder) + "/tone\xff.wav";
    // The tone is made under a plain name first and then renamed by the C function, which takes
    // the bytes as they are.
    QCOMPARE(std::rename(QFile::encodeName(makeTone(folder + "/plain.wav", 1.0)).constData(), name.constData()), 0);
    // The same environment that start() builds, repeated here because this run goes through the
    // shell and not through start().
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", newCaseHome());
    env.remove("XDG_CONFIG_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The shell makes the byte (printf's \377) and hands it on unchanged.
    const ToolResult r =
        run("/bin/sh", {"-c", "exec \"$0\" --open \"$(printf \"$1\")\"", STARTUP_PROBE, folder + "/tone\\377.wav"}, env,
            60000);
    // The shell replaces itself with the probe through exec, so this is the probe's own status.
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(!r.output.contains("ALERT"), qPrintable(r.output));
    // Searched with the line breaks on both sides, so the whole line has to match: a value of 10
    // or a longer name would not pass as this one.
    QVERIFY2(r.output.contains("\nopenedTab=1\n"), qPrintable(r.output));
    // The probe prints the path in hexadecimal because the byte 0xff would be lost when the output
    // is turned into text.
    QVERIFY2(r.output.contains("\nmediaBytes=" + QString::fromLatin1(name.toHex()) + "\n"), qPrintable(r.output));
    QVERIFY2(r.output.contains("\nshownRows=1\n"), qPrintable(r.output));
}

// The test process itself needs no window; the windows belong to the probes it starts.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

void TestStartup::aChangeIsInTheFileWhenTheProgramIsKilled_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("stored");  // key=value, as the file holds them afterwards
    QTest::newRow("video settings") << "video"
                                    << QStringList{QString(SettingsKeys::videoFormat) + "=1",
                                                   QString(SettingsKeys::audioFormat) + "=1"};
    QTest::newRow("colours, stripes off") << "stripes" << QStringList{QString(SettingsKeys::alternatingRows) + "=0"};
    // The stored text is the drive's display name, "Virtual - " and the name of its folder, and
    // not its number.
    QTest::newRow("drive chosen") << "drive"
                                  << QStringList{QString(SettingsKeys::lastSelectedDrive) + "=Virtual - second"};
}

void TestStartup::aChangeIsInTheFileWhenTheProgramIsKilled()
{
    // The program keeps no saving step for its end: a change the user made is in the file
    // after the next turn of the event loop, even when the program is then killed outright.
    QFETCH(QString, change);
    // This local name hides the helper function stored(), which is why the check below calls it
    // with a leading ::.
    QFETCH(QStringList, stored);
    const QString h = newCaseHome();
    QStringList drives;
    // Two drives are needed for the choice to be a change: a new home starts on the first, and the
    // second is then chosen.
    for (const char* name : {"first", "second"}) {
        drives << makeDir(h + "/drives/" + name);
        writeFile(drives.last() + "/medium", "DVD+R blank\n");
    }
    QProcessEnvironment env;
    env.insert("TARNOVIX_VIRTUAL_DRIVES", drives.join(':'));
    const Start s = start(h, {"--store", change}, env);
    // The probe has made the change before it is killed; without this line a missing entry could
    // just as well mean it never got that far.
    QVERIFY2(s.output.contains("CHANGED"), qPrintable(s.output));
    QCOMPARE(s.exitCode, -1);  // killed
    for (const QString& pair : stored) {
        // The key ends at the first equals sign and the rest is the value, so "=0" at the end of
        // the stripes row gives the text "0".
        const qsizetype eq = pair.indexOf('=');
        QVERIFY2(::stored(h, pair.left(eq)).toString() == pair.mid(eq + 1), qPrintable(pair + "\n" + s.output));
    }
}
