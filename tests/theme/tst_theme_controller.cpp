// The theme object on its own, over real widgets and the real settings file: what one run
// stores the next one reads back to the bit, and what it paints follows what it read.

#include "gui/dialogs/ColorsDialog.h"
#include "gui/controller/ThemeController.h"

#include "core/settings/Settings.h"
#include "gui/theme/Appearance.h"
#include "gui/widgets/BackgroundViews.h"
#include "gui/widgets/CapacityGauge.h"

#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include <memory>

// Runs a ThemeController over real widgets and settings and compares what it reads, stores and
// paints. Each case starts from an emptied settings file, hands a Window's widgets to a controller
// and calls readStored() before looking at its values. Painting is checked after applyAtStartUp(),
// once followUpsPending() turns false. Successive controllers share nothing but Settings, so a
// second one acts as the next start of the program. The metatype lets colours be columns of test
// data.
Q_DECLARE_METATYPE(ColorRGBA)

namespace {

// Same order as coloursOf() and the expected array of the first case, which are matched by index.
// Reordering breaks the checks on bytes[0] (table background) and bytes[2] (toolbar) too.
const char* const colourKeys[] = {SettingsKeys::colorTableBackground, SettingsKeys::colorTableForeground,
                                  SettingsKeys::colorToolbar, SettingsKeys::colorBottomBar,
                                  SettingsKeys::colorSpaceOccupiedBar};

// The widgets of one run's window, as the theme is handed them.
struct Window {
    // Must stay the first member: members are destroyed in reverse order, so the children go
    // before their parent. Otherwise the parent would delete widgets that are not on the heap.
    QWidget window;
    QTableView video{&window}, audio{&window}, data{&window};
    ToolbarBackground toolbar{&window};
    BottomBarBackground bottomBar{&window};
    QLabel totals{&window};
    CapacityGauge gauge{&window};

    // The pointers lead into this Window, so each case declares it before the controller, which is
    // then destroyed first.
    ThemedWidgets widgets()
    {
        ThemedWidgets w;
        w.window = &window;
        w.lists = {&video, &audio, &data};
        w.toolbarBands = {&toolbar};
        w.bottomBands = {&bottomBar};
        w.bottomBarLabel = &totals;
        w.gauge = &gauge;
        return w;
    }
};

QByteArray storedBytes(const char* key) { return Settings::readBlob(QString::fromLatin1(key)).value_or("<none>"); }

QList<ColorRGBA> coloursOf(const ThemeController& theme)
{
    return {theme.tableBackground(), theme.tableForeground(), theme.toolbar(), theme.bottomBar(),
            theme.spaceOccupiedBar()};
}

// Seventeen significant digits tell any two different doubles apart, so equal text means equal
// values; 0.1 becomes 0.10000000000000001. A failed comparison also prints the components.
QString text(const ColorRGBA& c)
{
    return QString("%1 %2 %3 %4")
        .arg(c.red, 0, 'g', 17)
        .arg(c.green, 0, 'g', 17)
        .arg(c.blue, 0, 'g', 17)
        .arg(c.alpha, 0, 'g', 17);
}

}  // namespace

class TestThemeController : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this by name before each test function and again for each data row, so no row
    // inherits another's settings.
    void init();
    void firstStartStoresTheDefaults();
    void chosenThemeIsReadBackAtTheNextStart_data();
    void chosenThemeIsReadBackAtTheNextStart();
    void alternatingRowsAsStored_data();
    void alternatingRowsAsStored();
    void unreadableColourGivesItsDefaultAndIsLeft();
};

// Every case starts with no settings at all, as on a first start.
void TestThemeController::init()
{
    // What the case before stored goes to the file first, and then the file goes.
    Settings::flush();
    // Returns false when there is no file yet, which is no failure here; the next line checks the
    // outcome.
    QFile::remove(Settings::filePath());
    QVERIFY(!Settings::readText(SettingsKeys::alternatingRows));
}

void TestThemeController::firstStartStoresTheDefaults()
{
    Window window;
    ThemeController theme(window.widgets());
    // On empty settings this also writes: the entries checked below are stored by this call alone.
    theme.readStored();
    const ThemeChoice defaults;
    QCOMPARE(Settings::readText(SettingsKeys::alternatingRows), std::optional<QString>("1"));
    QCOMPARE(theme.alternatingRows(), qint64(1));
    const QList<ColorRGBA> read = coloursOf(theme);
    const ColorRGBA expected[] = {defaults.tableBackground, defaults.tableForeground, defaults.toolbar,
                                  defaults.bottomBar, defaults.spaceOccupiedBar};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(text(read[i]), text(expected[i]));
        QCOMPARE(storedBytes(colourKeys[i]), encodeColor(expected[i]));
        // A stored colour is two entries: the encoded blob under its key and a text marker under
        // the key plus suffix.
        QCOMPARE(Settings::readText(QString::fromLatin1(colourKeys[i]) + SettingsKeys::markerSuffix),
                 std::optional<QString>(SettingsKeys::markerValue));
    }
}

void TestThemeController::chosenThemeIsReadBackAtTheNextStart_data()
{
    QTest::addColumn<ColorRGBA>("background");
    QTest::addColumn<ColorRGBA>("toolbar");
    QTest::addColumn<bool>("stripes");
    // Fractions that no eight-bit channel holds: a store that rounds shows here.
    QTest::newRow("odd fractions, no stripes")
        << ColorRGBA{0.123456789, 0.987654321, 0.5, 1.0} << ColorRGBA{0.1, 0.2, 0.3, 0.45} << false;
    QTest::newRow("the ends, stripes") << ColorRGBA{0.0, 0.0, 0.0, 0.0} << ColorRGBA{1.0, 1.0, 1.0, 1.0} << true;
}

void TestThemeController::chosenThemeIsReadBackAtTheNextStart()
{
    QFETCH(ColorRGBA, background);
    QFETCH(ColorRGBA, toolbar);
    QFETCH(bool, stripes);
    ThemeChoice chosen;
    chosen.tableBackground = background;
    chosen.toolbar = toolbar;
    chosen.alternatingRows = stripes;
    // Declared outside the block because it outlives the first run, whose window and controller
    // are gone before the second run begins.
    QByteArray bytes[5];
    {
        Window window;
        ThemeController theme(window.widgets());
        theme.readStored();
        // The sheet's OK: the choice taken, stored and shown.
        QSignalSpy repainted(&theme, &ThemeController::toolbarTextChanged);
        // The sheet exists from here until onOK(), after which colourSheet() is null and must not
        // be dereferenced.
        theme.openColourSheet();
        QVERIFY(theme.colourSheet());
        theme.colourSheet()->showChoice(chosen);
        theme.colourSheet()->onOK();
        QVERIFY(!theme.colourSheet());
        QCOMPARE(repainted.size(), 1);
        for (int i = 0; i < 5; ++i)
            bytes[i] = storedBytes(colourKeys[i]);
        QCOMPARE(bytes[0], encodeColor(background));
        QCOMPARE(bytes[2], encodeColor(toolbar));
        QCOMPARE(Settings::readText(SettingsKeys::alternatingRows), std::optional<QString>(stripes ? "1" : "0"));
    }

    // The next start: the same theme, to the bit, and the settings as they were.
    Window window;
    ThemeController next(window.widgets());
    next.readStored();
    QCOMPARE(text(next.tableBackground()), text(background));
    QCOMPARE(text(next.toolbar()), text(toolbar));
    QCOMPARE(next.alternatingRows(), qint64(stripes ? 1 : 0));
    // Writes back what was just read, so equal bytes show that decoding and encoding again loses
    // nothing, for all five colours.
    next.storeColours();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(storedBytes(colourKeys[i]), bytes[i]);

    // And the window shows it: the chosen background without stripes, the toolbar band as chosen.
    next.applyAtStartUp();
    // With stripes the lists do not take the chosen background, so there is nothing to compare in
    // that row.
    if (!stripes)
        QCOMPARE(window.audio.palette().color(QPalette::Base), toQColor(background));
    QCOMPARE(next.shownToolbarColour(), toQColor(toolbar));
    // Part of the work is left to the event loop, which QTRY_VERIFY keeps running; the stripes are
    // checked only after it has finished.
    QVERIFY(next.followUpsPending());
    QTRY_VERIFY(!next.followUpsPending());
    for (QTableView* list : {&window.video, &window.audio, &window.data})
        QCOMPARE(list->alternatingRowColors(), stripes);
}

void TestThemeController::alternatingRowsAsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("read");
    QTest::addColumn<bool>("stripes");
    QTest::addColumn<bool>("chosenBackground");  // the lists take the chosen background, not the desktop's
    QTest::newRow("1") << "1" << qint64(1) << true << false;
    QTest::newRow("0") << "0" << qint64(0) << false << true;
    // Stripes need exactly 1 and the chosen background exactly 0, so 2 gets neither. Treating the
    // number as a plain yes or no would break this row.
    QTest::newRow("2: no stripes, yet the desktop's colours") << "2" << qint64(2) << false << false;
}

void TestThemeController::alternatingRowsAsStored()
{
    QFETCH(QString, stored);
    QFETCH(qint64, read);
    QFETCH(bool, stripes);
    QFETCH(bool, chosenBackground);
    Settings::storeText(SettingsKeys::alternatingRows, stored);
    // The last check needs a colour that differs from the desktop's own Base.
    const ColorRGBA background{0.25, 0.5, 0.75, 1.0};
    Settings::storeBlob(SettingsKeys::colorTableBackground, encodeColor(background));
    Settings::storeText(QString::fromLatin1(SettingsKeys::colorTableBackground) + SettingsKeys::markerSuffix,
                        SettingsKeys::markerValue);

    Window window;
    ThemeController theme(window.widgets());
    theme.readStored();
    QCOMPARE(theme.alternatingRows(), read);
    QCOMPARE(theme.choice().alternatingRows, stripes);
    // Reading must not tidy the entry: "2" stays "2", although the choice holds just false.
    QCOMPARE(Settings::readText(SettingsKeys::alternatingRows), std::optional<QString>(stored));
    theme.applyAtStartUp();
    QTRY_VERIFY(!theme.followUpsPending());
    QCOMPARE(window.data.alternatingRowColors(), stripes);
    // Compares the result of the equality, so a row can also demand that the colours differ.
    QCOMPARE(window.data.palette().color(QPalette::Base) == toQColor(background), chosenBackground);
}

void TestThemeController::unreadableColourGivesItsDefaultAndIsLeft()
{
    const QByteArray unreadable("not a colour");
    Settings::storeBlob(SettingsKeys::colorToolbar, unreadable);
    Settings::storeText(QString::fromLatin1(SettingsKeys::colorToolbar) + SettingsKeys::markerSuffix,
                        SettingsKeys::markerValue);
    Window window;
    ThemeController theme(window.widgets());
    // Has to come before readStored(). Qt Test fails the case if the warning never arrives, so
    // this checks the message as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; using its default"));
    theme.readStored();
    QCOMPARE(text(theme.toolbar()), text(ThemeDefaults::toolbar));
    // The default is used in memory only; the stored bytes are not overwritten.
    QCOMPARE(storedBytes(SettingsKeys::colorToolbar), unreadable);
}

QTEST_MAIN(TestThemeController)
#include "tst_theme_controller.moc"
