// The settings store, the colour encoding, number reading and the working-folder helpers.

#include "core/settings/ColorRGBA.h"
#include "core/settings/IntegerValue.h"
#include "core/settings/Settings.h"
#include "core/settings/WorkingFolders.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <bit>
#include <cmath>
#include <limits>

using namespace testsupport;

// Checks the settings store against the file it writes, the binary form of colours, the reading of
// whole numbers from text, and the joining and emptying of folders. The slots run in the order
// declared, in one process and on one settings file, so a key written by one slot is still there
// for the next. A stored value can be read back at once but reaches the file at Settings::flush()
// or at a later turn of the event loop, so a slot that looks into the file has to bring about one
// of the two first.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void integerValueReadsLikeThePlatform_data();
    void integerValueReadsLikeThePlatform();
    void colourRoundTripIsExact();
    void defaultsAreTheSinglePrecisionValues();
    void undecodableColoursGiveNothing();
    void storedColourComponents_data();
    void storedColourComponents();
    void textsAreStoredAsTexts();
    void storesOfOneTurnReachTheFileTogether();
    void aLinkedFileStaysALinkWithItsMode();
    void appendPathComponent_data();
    void appendPathComponent();
    void emptyingAFolder();
};

// The rows together give the rule: blanks in front are skipped, one sign is taken, digits count up
// to the first other character, and a text without leading digits is 0. "12ab" is therefore 12 and
// "abc" is 0, with no error reported.
void TestSettings::integerValueReadsLikeThePlatform_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "1" << qint64(1);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("letters") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("leading blanks") << "  \t42" << qint64(42);
    QTest::newRow("sign") << "-7" << qint64(-7);
    QTest::newRow("plus") << "+7" << qint64(7);
    QTest::newRow("digits then text") << "12ab" << qint64(12);
    QTest::newRow("two-digit pair") << "03" << qint64(3);
    QTest::newRow("sign alone") << "-" << qint64(0);
    QTest::newRow("N/A") << "N/" << qint64(0);
    // Twenty digits are more than a qint64 holds (its largest is 9223372036854775807), so the
    // result stops at the limit instead of wrapping round.
    QTest::newRow("saturates high") << "99999999999999999999" << std::numeric_limits<qint64>::max();
    QTest::newRow("saturates low") << "-99999999999999999999" << std::numeric_limits<qint64>::min();
    // The digits alone are one more than the largest qint64, so a reader that builds the positive
    // number first and then negates it would overflow here.
    QTest::newRow("lowest fits") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
}

void TestSettings::integerValueReadsLikeThePlatform()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(integerValue(text), value);
}

void TestSettings::colourRoundTripIsExact()
{
    // Values that a detour through float or a short decimal would damage: the green differs from
    // 0.5 in its last bit alone, and 1e-300 would become 0 as a float.
    const ColorRGBA odd{0.32156863808631897, std::nextafter(0.5, 1.0), 1e-300, 0.0};
    QCOMPARE(decodeColor(encodeColor(odd)), std::optional<ColorRGBA>(odd));
    // Through the store, as another start reads it.
    Settings::storeBlob("colour", encodeColor(odd));
    const std::optional<QByteArray> blob = Settings::readBlob("colour");
    QVERIFY(blob);
    const std::optional<ColorRGBA> back = decodeColor(*blob);
    QVERIFY(back);
    // Seventeen significant digits are enough to tell any two doubles apart, so equal text here
    // means the red came back as the same number.
    QCOMPARE(QString::asprintf("%.17g", back->red), QString("0.32156863808631897"));
    QCOMPARE(*back, odd);
}

void TestSettings::defaultsAreTheSinglePrecisionValues()
{
    // 82/255 is 0.321568627... as a double but 0.321568638... once rounded to float and widened
    // again. QCOMPARE allows doubles a relative difference of about 1e-12, far less than this gap
    // of about 3e-8, so a default computed in double precision would fail.
    QCOMPARE(ThemeDefaults::tableBackground.red, double(float(82.0 / 255.0)));
    QCOMPARE(ThemeDefaults::toolbar.red, double(float(75.0 / 255.0)));
    QCOMPARE(ThemeDefaults::toolbar.green, double(float(105.0 / 255.0)));
    QCOMPARE(ThemeDefaults::toolbar.blue, double(float(141.0 / 255.0)));
    QCOMPARE(ThemeDefaults::bottomBar, ThemeDefaults::toolbar);
    QCOMPARE(ThemeDefaults::tableForeground, (ColorRGBA{1, 1, 1, 1}));
    QCOMPARE(ThemeDefaults::spaceOccupiedBar, (ColorRGBA{0, 0, 1, 1}));
}

void TestSettings::undecodableColoursGiveNothing()
{
    QVERIFY(!decodeColor(QByteArray()));
    // The program stores this word as a marker beside a colour, under the colour's key with
    // "_String" added; read by mistake as the colour itself, it must give nothing.
    QVERIFY(!decodeColor("Recorded"));
    // One missing byte at the end is enough to refuse the whole colour; no component is taken from
    // a cut-off encoding.
    QByteArray shortened = encodeColor(ThemeDefaults::toolbar);
    shortened.chop(1);
    QVERIFY(!decodeColor(shortened));
}

void TestSettings::storedColourComponents_data()
{
    QTest::addColumn<double>("component");
    QTest::addColumn<int>("place");  // red, green, blue, alpha
    QTest::addColumn<bool>("readable");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN red") << nan << 0 << false;
    QTest::newRow("NaN alpha") << nan << 3 << false;
    QTest::newRow("negative NaN green") << -nan << 1 << false;
    QTest::newRow("infinite blue") << inf << 2 << false;
    QTest::newRow("minus infinity red") << -inf << 0 << false;
    QTest::newRow("below 0") << -0.001 << 1 << false;
    // The next double after 1, so the upper limit is exact and leaves no tolerance for rounding.
    QTest::newRow("just above 1") << std::nextafter(1.0, 2.0) << 2 << false;
    QTest::newRow("0..255 form") << 82.0 << 0 << false;
    QTest::newRow("0") << 0.0 << 0 << true;
    // Minus zero compares equal to 0, so it lies within the range and has to be kept with its
    // sign.
    QTest::newRow("-0") << -0.0 << 1 << true;
    QTest::newRow("1") << 1.0 << 3 << true;
    QTest::newRow("smallest above 0") << std::numeric_limits<double>::denorm_min() << 2 << true;
}

// A stored colour with a component that is no fraction of full intensity is not read, so the
// start falls back to the default (a NaN once drew the list white on light grey).
void TestSettings::storedColourComponents()
{
    QFETCH(double, component);
    QFETCH(int, place);
    QFETCH(bool, readable);
    ColorRGBA colour = ThemeDefaults::toolbar;
    // Indexed by the row's place, in the same order as the array that is read back below; the two
    // orders must stay alike.
    double* components[] = {&colour.red, &colour.green, &colour.blue, &colour.alpha};
    *components[place] = component;
    Settings::storeBlob("colour", encodeColor(colour));
    const std::optional<QByteArray> blob = Settings::readBlob("colour");
    // The store hands the bytes back even for a colour that is no colour. The refusal is the
    // decoder's, which is why both steps are checked separately.
    QVERIFY(blob);
    const std::optional<ColorRGBA> back = decodeColor(*blob);
    QCOMPARE(back.has_value(), readable);
    if (readable) {
        const double read[] = {back->red, back->green, back->blue, back->alpha};
        // Compared bit by bit because -0.0 == 0.0 holds for doubles: a lost sign would pass an
        // ordinary comparison.
        QCOMPARE(std::bit_cast<quint64>(read[place]), std::bit_cast<quint64>(component));
    }
}

void TestSettings::textsAreStoredAsTexts()
{
    // A key that was never written gives no value, while one stored as an empty text gives an
    // empty text; callers can tell the two apart.
    QVERIFY(!Settings::readText("never-written"));
    Settings::storeText("empty", "");
    QCOMPARE(Settings::readText("empty"), std::optional<QString>(QString("")));
    // The comma matters: QSettings takes an unquoted comma in an INI file as a separator between
    // list entries, and the name must come back as one text.
    Settings::storeText(SettingsKeys::lastSelectedDrive, "HL-DT-ST - DVDRAM GH24NSD1, rev 2");
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive),
             std::optional<QString>(QString("HL-DT-ST - DVDRAM GH24NSD1, rev 2")));
    Settings::storeText(SettingsKeys::videoFormat, "0");
    QVERIFY(Settings::filePath().endsWith("/.config/Quillanbrook/Tarnovix.conf"));
    // Without this the value might still be waiting for the event loop, and the file read next
    // would lack it.
    Settings::flush();
    const QByteArray file = readFile(Settings::filePath());
    QVERIFY2(file.contains("QuillanbrookVideoFormat18=0"), file.constData());
}

void TestSettings::storesOfOneTurnReachTheFileTogether()
{
    // Puts a known speed into the file, so that the check before the event loop turns can show the
    // later stores have not been written yet.
    Settings::storeText(SettingsKeys::burnSpeed, "8");
    Settings::flush();
    const QByteArray colour = encodeColor(ColorRGBA{0.25, 0.5, 0.75, 1});
    Settings::storeText(SettingsKeys::burnSpeed, "2.4");
    Settings::storeBlob(SettingsKeys::colorToolbar, colour);
    Settings::storeText(SettingsKeys::burnSpeed, "16");
    // Read back at once, the last store of a key winning...
    QCOMPARE(Settings::readText(SettingsKeys::burnSpeed), std::optional<QString>("16"));
    QCOMPARE(Settings::readBlob(SettingsKeys::colorToolbar), std::optional<QByteArray>(colour));
    // Nothing since the flush has let the event loop run, so the file still has the 8 although the
    // store already answers 16.
    QVERIFY(readFile(Settings::filePath()).contains("Quillanbrook_Tarnovix_Burn_Speed=8\n"));
    // ...and in the file, as another program reads it, once the turn of the event loop is over.
    QTRY_VERIFY(readFile(Settings::filePath()).contains("Quillanbrook_Tarnovix_Burn_Speed=16"));
    // The colour is looked up without any further waiting: once the last speed is in the file, the
    // colour stored in the same turn must be there too.
    QSettings other(Settings::filePath(), QSettings::IniFormat);
    QCOMPARE(other.value(SettingsKeys::colorToolbar).toByteArray(), colour);
}

void TestSettings::aLinkedFileStaysALinkWithItsMode()
{
    // The user keeps the file elsewhere, readable by nobody else, and links it in.
    Settings::flush();
    const QString kept = testsupport::home() + "/dotfiles/Tarnovix.conf";
    QDir().mkpath(testsupport::home() + "/dotfiles");
    // QFile::copy does not overwrite, so a file left at the target would make the copy fail.
    QFile::remove(kept);
    QVERIFY(QFile::copy(Settings::filePath(), kept));
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner));
    // QFile::link needs the name to be free, so the settings file goes before the link takes its
    // place.
    QVERIFY(QFile::remove(Settings::filePath()));
    QVERIFY(QFile::link(kept, Settings::filePath()));
    Settings::storeText(SettingsKeys::burnVerify, "0");
    Settings::flush();
    // Saving by renaming a new file over the path would turn the link into a plain file and leave
    // the kept one with its old content.
    QVERIFY(QFileInfo(Settings::filePath()).isSymLink());
    QVERIFY(readFile(kept).contains("Quillanbrook_Tarnovix_Burn_Verify=0"));
    // Qt reports the current user's rights beside the owner's. The test owns the file, so the two
    // flags set above come back as four.
    QCOMPARE(QFile::permissions(kept), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(Settings::readText(SettingsKeys::burnVerify), std::optional<QString>("0"));
    // Removes the link, not its target, and moves the kept file back, so that later slots find an
    // ordinary settings file again.
    QVERIFY(QFile::remove(Settings::filePath()));
    QVERIFY(QFile::rename(kept, Settings::filePath()));
}

void TestSettings::appendPathComponent_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("joined");
    QTest::newRow("trailing separator of the component") << "/home/u/Documents"
                                                         << "/Tarnovix/"
                                                         << "/home/u/Documents/Tarnovix";
    QTest::newRow("base with a separator") << "/home/u/Documents/"
                                           << "/TarnovixAudio"
                                           << "/home/u/Documents/TarnovixAudio";
    // The base is itself the separator, so simply putting one between the two parts would give
    // "//Tarnovix".
    QTest::newRow("root") << "/"
                          << "/Tarnovix/"
                          << "/Tarnovix";
    QTest::newRow("plain") << "/a"
                           << "b"
                           << "/a/b";
}

void TestSettings::appendPathComponent()
{
    QFETCH(QString, base);
    QFETCH(QString, component);
    QFETCH(QString, joined);
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    QCOMPARE(::appendPathComponent(base, component), joined);
}

void TestSettings::emptyingAFolder()
{
    const QString f = makeDir("work");
    writeFile(f + "/a/b/c/d.txt", "x");
    writeFile(f + "/.hidden", "x");
    writeFile(f + "/name with spaces and ünïcode", "x");
    const QString outside = writeFile("outside/keep.txt", "keep");
    QVERIFY(QFile::link(home() + "/outside", f + "/link"));
    // Points at nothing, so a check that follows links would call it missing and leave it behind.
    QVERIFY(QFile::link(home() + "/nowhere", f + "/dangling"));
    removeAllContentInFolder(f);
    QVERIFY(QFileInfo(f).isDir());
    // QDir::System makes a dangling link count as an entry; without it the folder could look empty
    // while the link was still there.
    QVERIFY(QDir(f).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    QCOMPARE(readFile(outside), QByteArray("keep"));
    // An entry that cannot be removed is logged and the rest goes on (the kernel refuses to
    // remove these, whoever asks).
    static QStringList log;
    // The list is static because a message handler is a plain function and its lambda can capture
    // nothing; it therefore outlives the call and is cleared first.
    log.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { log << m; });
    removeAllContentInFolder("/proc/self/fdinfo");
    // Put back before the checks, since a failing QVERIFY leaves the function at once and later
    // messages would go on landing in the list.
    qInstallMessageHandler(previous);
    QVERIFY(!log.isEmpty());
    QVERIFY(log.first().startsWith("oops: "));
    // A folder that does not exist is left alone.
    removeAllContentInFolder(home() + "/does-not-exist");
    QVERIFY(!QFileInfo::exists(home() + "/does-not-exist"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
