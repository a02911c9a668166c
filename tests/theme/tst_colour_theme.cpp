// The colour theme through the real main window and the real colour settings sheet,
// offscreen; the next start is a process of its own (theme_probe) in this test's HOME.

#include "ThemeLook.h"

#include "gui/theme/Appearance.h"
#include "core/settings/Settings.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/widgets/ColorWell.h"
#include "gui/dialogs/ColorsDialog.h"

#include "support/TestHome.h"

#include <QColorDialog>
#include <QSettings>
#include <QtTest>

#include <cmath>

using namespace testsupport;
using themelook::colourText;

// Lets a ColorRGBA travel in a QVariant, as the test table's column and the spy on colorPicked
// need.
Q_DECLARE_METATYPE(ColorRGBA)

namespace {

// This array, defaults, oddColours and the list from usedWells share one order: list background,
// list text, toolbar, bottom bar, gauge bar. The cases index them side by side, so a change to the
// order of one has to be made in all of them.
const char* const colourKeys[] = {SettingsKeys::colorTableBackground, SettingsKeys::colorTableForeground,
                                  SettingsKeys::colorToolbar, SettingsKeys::colorBottomBar,
                                  SettingsKeys::colorSpaceOccupiedBar};
const ColorRGBA defaults[] = {ThemeDefaults::tableBackground, ThemeDefaults::tableForeground, ThemeDefaults::toolbar,
                              ThemeDefaults::bottomBar, ThemeDefaults::spaceOccupiedBar};

// Five colours none of which a float or a 16-bit component can hold, in the order of the keys.
const ColorRGBA oddColours[] = {
    {0.1, 1.0 / 3.0, 0.7, 1.0}, {std::nextafter(0.5, 1.0), 0.2, 0.123456789012345678, 0.999999999999},
    {0.9, 0.85, 0.3, 1.0},      {0.5, 0.1, 0.2, 1.0},
    {0.1, 0.7, 0.2, 1.0},
};

// Empty when nothing is stored under the key and also when the stored bytes do not decode to a
// colour.
std::optional<ColorRGBA> storedColour(const char* key)
{
    const std::optional<QByteArray> blob = Settings::readBlob(QString::fromLatin1(key));
    return blob ? decodeColor(*blob) : std::nullopt;
}

QString storedText(const QString& key) { return Settings::readText(key).value_or("<none>"); }

// Alpha comes first, so opaque blue is "#ff0000ff". themelook::look writes its colours in this
// form too, which lets the two be compared as text.
QString hex(const QColor& c) { return c.name(QColor::HexArgb); }

// What one run of theme_probe printed: its "key=value" lines sorted into values, and the whole
// text in output for failure messages.
struct Probe {
    bool started = false;
    QMap<QString, QString> values;
    QString output;
};

// A start of the application in its own process with HOME set to caseHome.
Probe startIn(const QString& caseHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", caseHome);
    // If this variable stayed set, the child would look for its settings there and not under
    // caseHome/.config.
    env.remove("XDG_CONFIG_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const ToolResult r = run(THEME_PROBE, {}, env, 120000);
    Probe p;
    p.output = r.output;
    for (const QString& line : r.output.split('\n')) {
        // Lines before STARTED, such as an alert's, stay out of values, and a run with a nonzero
        // exit code gives no values at all. A line is cut at its first '=', so
        // "gauge.bar=#ff0000ff" is stored under gauge.bar and a value may itself contain '='.
        if (line == "STARTED")
            p.started = r.exitCode == 0 || p.started;
        else if (const qsizetype eq = line.indexOf('='); eq > 0 && p.started)
            p.values.insert(line.left(eq), line.mid(eq + 1));
    }
    p.started = p.started && r.exitCode == 0;
    return p;
}

}  // namespace

// One Application serves all the cases, and init() puts its theme, the stored settings and the
// recorded questions back before each. A case queues colours in m_picks, presses the wells of the
// real sheet, and then compares the theme's fields, the stored settings, the window's look or what
// theme_probe prints from a process of its own.
class TestColourTheme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test calls a function ending in _data to fill a table and then runs the case of the same
    // name once for each row, with init() before every row.
    void firstStart_data();
    void firstStart();
    void sheetHasEveryOutletAndShowsTheTheme();
    void wellChangesOnlyWhenAColourIsPicked();
    void desktopChooserGivesTheWellItsColour_data();
    void desktopChooserGivesTheWellItsColour();
    void untickingAlternatingRows_data();
    void untickingAlternatingRows();
    void okWithTheBoxTicked_data();
    void okWithTheBoxTicked();
    void cancelDropsTheWells_data();
    void cancelDropsTheWells();
    void restoreDefaultsThenCancel();
    void coloursExactAfterARestart();
    void backgroundViewsAndGaugePaintTheNewColours();

private:
    // Made in initTestCase and released in cleanupTestCase, so that the windows are gone before
    // the QApplication made by QTEST_MAIN.
    std::unique_ptr<Application> m_app;
    QList<AlertRequest> m_alerts;
    QList<ColorRGBA> m_picks;                   // what the colour chooser answers next
    QList<ColorChooserRequest> m_chooserAsked;  // what it was asked

    // The click returns while the sheet is still open, so the caller can go on to press its wells
    // and buttons.
    ColorsDialog* openSheet()
    {
        m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Tools_Colors")->click();
        return m_app->theme()->colourSheet();
    }
    // The order is that of colourKeys; pickAll and the comparisons by index depend on it.
    QList<ColorWell*> usedWells(ColorsDialog* w)
    {
        return {w->colorListBackground, w->colorListForeground, w->colorToolbar, w->colorBottomBar,
                w->colorSpaceOccupied};
    }
    // A well asks the chooser as it is clicked, and the handler takes the front of m_picks, so a
    // colour is queued right before its click. The parameter is a reference to an array of exactly
    // five, so a shorter list does not compile. The theme itself stays as it was until OK.
    void pickAll(ColorsDialog* w, const ColorRGBA (&colours)[5])
    {
        const QList<ColorWell*> wells = usedWells(w);
        for (int i = 0; i < 5; ++i) {
            m_picks << colours[i];
            wells[i]->click();
        }
    }
    // Runs the event loop until the theme's delayed follow-ups are done, for at most 10 seconds,
    // and gives false if they are still pending then. With none pending it returns at once.
    bool followUpsFired()
    {
        return QTest::qWaitFor([this] { return !m_app->theme()->followUpsPending(); }, 10000);
    }
};

void TestColourTheme::initTestCase()
{
    // The resource folder, the environment, both handlers and the style are set before startUp, so
    // that a question raised during the start is answered here and does not wait for a user.
    setResourceFolder(buildResources());
    qputenv("TARNOVIX_VIRTUAL_DRIVES", makeDir("drives/none").toUtf8());
    setAlertHandler([this](const AlertRequest& r) {
        m_alerts << r;
        return 0;
    });
    // Hands out the queued colours first to last. With an empty queue it answers as a chooser that
    // was cancelled.
    setColorChooserHandler([this](const ColorChooserRequest& r) -> std::optional<ColorRGBA> {
        m_chooserAsked << r;
        if (m_picks.isEmpty())
            return std::nullopt;
        return m_picks.takeFirst();
    });
    // The appearance is fixed because the expected colours differ between Light and Dark.
    Settings::storeText(SettingsKeys::interfaceStyle, "Light");
    m_app = std::make_unique<Application>();
    m_app->startUp();
    QVERIFY(followUpsFired());
}

void TestColourTheme::cleanupTestCase() { m_app.reset(); }

void TestColourTheme::init()
{
    // Every case starts from the default theme, stored and shown, in light appearance.
    m_alerts.clear();
    // A colour left over from a case that stopped early would otherwise answer the next case's
    // first click.
    m_picks.clear();
    m_chooserAsked.clear();
    Settings::storeText(SettingsKeys::interfaceStyle, "Light");
    // QVERIFY and QCOMPARE return from a case as soon as they fail, which can leave its sheet
    // open. It is cancelled here so that the next case opens one of its own.
    if (ColorsDialog* left = m_app->theme()->colourSheet())
        left->onCancel();
    QVERIFY(!m_app->theme()->colourSheet());
    // The reset has separate steps: take gives the theme its values, storeColours writes the
    // colours to the settings, and applyToMainWindow shows them. Cases that just need the sheet to
    // show a theme call take alone.
    m_app->theme()->take(ThemeChoice{});
    m_app->theme()->storeColours();
    Settings::storeText(SettingsKeys::alternatingRows, "1");
    m_app->theme()->applyToMainWindow();
    // Waiting here keeps the reset's own follow-ups out of the case; cancelDropsTheWells checks
    // that none is pending.
    QVERIFY(followUpsFired());
}

void TestColourTheme::firstStart_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("band");
    QTest::addColumn<QColor>("bar");
    // The default band and gauge bar darken and lighten in dark appearance.
    QTest::newRow("light") << "Light"
                           << "#ffffffff"
                           << "#ff000000" << QColor(75, 105, 141) << QColor(0, 0, 255);
    // darker(180) divides the brightness by 1.8, so the band's strongest component, blue, goes
    // from 141 to about 78.
    QTest::newRow("dark") << "Dark"
                          << "#ff000000"
                          << "#ffffffff" << QColor(75, 105, 141).darker(180) << QColor(110, 150, 255);
}

// The HOME made here holds nothing but the interface style, so theme_probe has to show the default
// theme and store it by itself. m_app supplies the names of the tables and views; the colours come
// from the probe.
void TestColourTheme::firstStart()
{
    QFETCH(QString, style);
    QFETCH(QString, background);
    QFETCH(QString, text);
    QFETCH(QColor, band);
    QFETCH(QColor, bar);
    // Each row gets a folder of its own, first-Light or first-Dark; in a shared one the second row
    // would find the settings the first start had stored.
    const QString caseHome = makeDir("first-" + style);
    {
        // The block ends before the probe starts because destroying the QSettings object writes
        // its pending changes to the file.
        QSettings conf(caseHome + "/.config/Quillanbrook/Tarnovix.conf", QSettings::IniFormat);
        conf.setValue(SettingsKeys::interfaceStyle, style);
    }
    const Probe p = startIn(caseHome);
    QVERIFY2(p.started, qPrintable(p.output));
    for (const auto& [name, table] : themelook::tables(*m_app)) {
        const QString n = QString::fromLatin1(name);
        QCOMPARE(p.values[n + ".alternating"], QString("1"));
        QCOMPARE(p.values[n + ".base"], background);
        QCOMPARE(p.values[n + ".painted"], background);
        QCOMPARE(p.values[n + ".text"], text);
    }
    for (const themelook::NamedView& v : themelook::backgroundViews(*m_app))
        QCOMPARE(p.values[QString::fromLatin1(v.name) + ".painted"], hex(band));
    QCOMPARE(p.values["gauge.bar"], hex(bar));
    QCOMPARE(p.values["b_List_Alternating_Rows"], QString("1"));
    QCOMPARE(p.values[QString("stored.") + SettingsKeys::alternatingRows], QString("1"));
    // A first start stores the five defaults and sets the marker beside each to "Recorded".
    for (int i = 0; i < 5; ++i) {
        const QString key = QString::fromLatin1(colourKeys[i]);
        QCOMPARE(p.values["stored." + key], colourText(defaults[i]));
        QCOMPARE(p.values["stored." + key + SettingsKeys::markerSuffix], QString("Recorded"));
    }
}

// The theme is given odd values by take with no call to store them, while init() has stored the
// defaults. The sheet must therefore show what the theme holds now, not what the settings hold.
// The second opening covers the ticked box.
void TestColourTheme::sheetHasEveryOutletAndShowsTheTheme()
{
    ThemeChoice odd;
    odd.toolbar = oddColours[2];
    odd.tableForeground = oddColours[1];
    odd.alternatingRows = false;
    m_app->theme()->take(odd);
    ColorsDialog* w = openSheet();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->parentWidget(), m_app->mainWindow());
    QCOMPARE(w->windowModality(), Qt::WindowModal);

    // The object name is listed apart from the member because the two can differ:
    // check_Alternating_Rows is the name of checkAlternatingRows.
    const std::tuple<const char*, QObject*, const char*> outlets[] = {
        {"colorListBackground", w->colorListBackground, "ColorWell"},
        {"colorListForeground", w->colorListForeground, "ColorWell"},
        {"btnOK", w->btnOK, "QPushButton"},
        {"btnCancel", w->btnCancel, "QPushButton"},
        {"labelBG", w->labelBG, "QLabel"},
        {"labelFR", w->labelFR, "QLabel"},
        {"btnOriginal", w->btnOriginal, "QPushButton"},
        {"check_Alternating_Rows", w->checkAlternatingRows, "QCheckBox"},
        {"colorToolbar", w->colorToolbar, "ColorWell"},
        {"colorBottomBar", w->colorBottomBar, "ColorWell"},
        {"colorSpaceOccupied", w->colorSpaceOccupied, "ColorWell"},
    };
    for (const auto& [name, outlet, className] : outlets) {
        // A null outlet has to fail here, since the next line calls through the pointer.
        QVERIFY2(outlet, name);
        QCOMPARE(outlet->objectName(), QString(name));
        QVERIFY2(outlet->inherits(className), name);
    }
    // The wells that are used can be seen and pressed; each shows its colour exactly.
    const ColorRGBA shown[] = {m_app->theme()->tableBackground(), m_app->theme()->tableForeground(),
                               m_app->theme()->toolbar(), m_app->theme()->bottomBar(),
                               m_app->theme()->spaceOccupiedBar()};
    const QList<ColorWell*> wells = usedWells(w);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(wells[i]->isVisibleTo(w));
        // colourText prints 17 significant digits, enough to tell any two different doubles apart,
        // so equal texts mean equal components without rounding.
        QCOMPARE(colourText(wells[i]->color()), colourText(shown[i]));
    }
    QVERIFY(!w->checkAlternatingRows->isChecked());
    w->onCancel();

    odd.alternatingRows = true;
    m_app->theme()->take(odd);
    QVERIFY(openSheet()->checkAlternatingRows->isChecked());
    m_app->theme()->colourSheet()->onCancel();
    QVERIFY(!m_app->theme()->colourSheet());
}

void TestColourTheme::wellChangesOnlyWhenAColourIsPicked()
{
    ThemeChoice odd;
    odd.toolbar = oddColours[1];
    m_app->theme()->take(odd);
    ColorsDialog* w = openSheet();
    ColorWell* well = w->colorToolbar;
    QSignalSpy picked(well, &ColorWell::colorPicked);
    // Painted pixels have 8 bits a channel, so they are compared with the rounded colour: the
    // alpha of 0.999999999999 becomes 255. The exact value is compared through colourText.
    QCOMPARE(themelook::paintedCentre(well).rgba(), toQColor(oddColours[1]).rgba());

    // Cancelled in the chooser: nothing changes.
    well->click();
    // m_picks is still empty, so the click above was a cancelled chooser, yet the well must have
    // asked once and passed on its present colour.
    QCOMPARE(m_chooserAsked.size(), 1);
    QCOMPARE(colourText(m_chooserAsked[0].current), colourText(oddColours[1]));
    QCOMPARE(colourText(well->color()), colourText(oddColours[1]));
    QCOMPARE(picked.size(), 0);

    m_picks << oddColours[4];
    well->click();
    QCOMPARE(colourText(well->color()), colourText(oddColours[4]));
    // The cancelled click sent no signal, so the count is 1 after two clicks.
    QCOMPARE(picked.size(), 1);
    QCOMPARE(colourText(picked[0][0].value<ColorRGBA>()), colourText(oddColours[4]));
    QCOMPARE(themelook::paintedCentre(well).rgb(), toQColor(oddColours[4]).rgb());
    // Picking is not confirming: the theme waits for OK.
    QCOMPARE(colourText(m_app->theme()->toolbar()), colourText(oddColours[1]));
    w->onCancel();
}

void TestColourTheme::desktopChooserGivesTheWellItsColour_data()
{
    QTest::addColumn<QColor>("chosen");  // invalid: confirmed without a change
    QTest::addColumn<ColorRGBA>("expected");
    // Confirming without a change must give the well's own doubles back, although a trip through
    // QColor would round them to 16 bits a component.
    QTest::newRow("confirmed unchanged") << QColor() << oddColours[1];
    float r, g, b, a;
    // The expected values are read back from a QColor as floats, the way the dialog's colour can
    // give them. The red of 10 is 10/255 rounded to a float, which differs from the double
    // 10.0/255 in its later digits.
    QColor(10, 20, 30, 200).getRgbF(&r, &g, &b, &a);
    QTest::newRow("another colour") << QColor(10, 20, 30, 200) << ColorRGBA{r, g, b, a};
}

void TestColourTheme::desktopChooserGivesTheWellItsColour()
{
    QFETCH(QColor, chosen);
    QFETCH(ColorRGBA, expected);
    // Without a handler the well opens the real QColorDialog.
    setColorChooserHandler({});
    // The guard puts the queue's handler back even when a check below returns early. Later cases
    // would otherwise open a real dialog that nobody answers.
    const auto restoreHandler = qScopeGuard([this] {
        setColorChooserHandler([this](const ColorChooserRequest& r) -> std::optional<ColorRGBA> {
            m_chooserAsked << r;
            return m_picks.isEmpty() ? std::nullopt : std::optional<ColorRGBA>(m_picks.takeFirst());
        });
    });
    ThemeChoice odd;
    odd.bottomBar = oddColours[1];
    m_app->theme()->take(odd);
    ColorsDialog* w = openSheet();
    bool answered = false;
    bool withAlpha = false;
    QColor offered;
    QTimer answer;
    answer.setInterval(20);
    // The click on the well does not return until the dialog closes, so the answer has to come
    // from a timer started beforehand, which fires inside the dialog's own event loop. Ticks that
    // find no colour dialog yet do nothing, and the next one tries again 20 ms later.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is accepted, so that a later tick cannot answer a second time.
        answer.stop();
        answered = true;
        withAlpha = dialog->testOption(QColorDialog::ShowAlphaChannel);
        offered = dialog->currentColor();
        if (chosen.isValid())
            dialog->setCurrentColor(chosen);
        dialog->accept();
    });
    answer.start();
    w->colorBottomBar->click();
    // If the click opened no dialog, it returned at once and the case fails here, before offered
    // is compared.
    QVERIFY(answered);
    // The chooser offers the well's colour, alpha included.
    QVERIFY(withAlpha);
    QCOMPARE(offered.rgba(), toQColor(oddColours[1]).rgba());
    QCOMPARE(colourText(w->colorBottomBar->color()), colourText(expected));
    w->onCancel();
}

void TestColourTheme::untickingAlternatingRows_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("light") << "Light";
    QTest::newRow("dark") << "Dark";
}

// With the rows unticked the lists turn dark grey, 82 in each component, with white text. Both
// rows of the table expect the same colours, so this look does not depend on the appearance.
void TestColourTheme::untickingAlternatingRows()
{
    QFETCH(QString, style);
    Settings::storeText(SettingsKeys::interfaceStyle, style);
    ColorsDialog* w = openSheet();
    QVERIFY(w->checkAlternatingRows->isChecked());
    w->checkAlternatingRows->click();
    w->btnOK->click();
    QVERIFY(!m_app->theme()->colourSheet());
    QCOMPARE(m_app->theme()->alternatingRows(), qint64(0));
    QCOMPARE(storedText(SettingsKeys::alternatingRows), QString("0"));

    QVERIFY(followUpsFired());
    const QMap<QString, QString> now = themelook::look(*m_app);
    for (const auto& [name, table] : themelook::tables(*m_app)) {
        const QString n = QString::fromLatin1(name);
        QCOMPARE(now[n + ".base"], hex(QColor(82, 82, 82)));
        QCOMPARE(now[n + ".painted"], hex(QColor(82, 82, 82)));
        QCOMPARE(now[n + ".text"], hex(Qt::white));
        QCOMPARE(now[n + ".alternating"], QString("0"));
    }

    // The next start shows the same, and finds the markers of the first start untouched.
    const Probe next = startIn(home());
    QVERIFY2(next.started, qPrintable(next.output));
    // Every entry of this window's look is searched for in the probe's output. A key the probe did
    // not print turns into "<missing ...>", so the failure names it. The probe's additional stored
    // entries are checked separately below.
    for (auto it = now.begin(); it != now.end(); ++it)
        QCOMPARE(next.values.value(it.key(), "<missing " + it.key() + ">"), it.value());
    QCOMPARE(next.values[QString("stored.") + SettingsKeys::alternatingRows], QString("0"));
    for (const char* key : colourKeys)
        QCOMPARE(next.values[QString("stored.") + key + SettingsKeys::markerSuffix], QString("Recorded"));
}

void TestColourTheme::okWithTheBoxTicked_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << "Light" << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << "Dark" << QColor(Qt::black) << QColor(Qt::white);
}

// Picks five colours and ticks the box in one go, then checks three places: the theme's fields,
// the stored settings and the window, where the lists show the appearance's own black and white
// and not the picked colours.
void TestColourTheme::okWithTheBoxTicked()
{
    QFETCH(QString, style);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    Settings::storeText(SettingsKeys::interfaceStyle, style);
    // Leave the lists off first, so that ticking the box has something to change.
    ThemeChoice off;
    off.alternatingRows = false;
    m_app->theme()->take(off);
    m_app->theme()->applyToMainWindow();
    QVERIFY(followUpsFired());

    ColorsDialog* w = openSheet();
    pickAll(w, oddColours);
    // The theme taken above has the rows off, so the box starts clear and one click ticks it.
    w->checkAlternatingRows->click();
    QVERIFY(w->checkAlternatingRows->isChecked());
    w->btnOK->click();
    QVERIFY(!m_app->theme()->colourSheet());
    QCOMPARE(storedText(SettingsKeys::alternatingRows), QString("1"));
    const ColorRGBA fields[] = {m_app->theme()->tableBackground(), m_app->theme()->tableForeground(),
                                m_app->theme()->toolbar(), m_app->theme()->bottomBar(),
                                m_app->theme()->spaceOccupiedBar()};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(colourText(fields[i]), colourText(oddColours[i]));
        const std::optional<ColorRGBA> stored = storedColour(colourKeys[i]);
        QVERIFY(stored);
        QCOMPARE(colourText(*stored), colourText(oddColours[i]));
    }
    // The list wells are stored but not shown: the lists follow the appearance.
    QVERIFY(followUpsFired());
    const QMap<QString, QString> now = themelook::look(*m_app);
    for (const auto& [name, table] : themelook::tables(*m_app)) {
        const QString n = QString::fromLatin1(name);
        QCOMPARE(now[n + ".base"], hex(background));
        QCOMPARE(now[n + ".painted"], hex(background));
        QCOMPARE(now[n + ".text"], hex(text));
        QCOMPARE(now[n + ".alternating"], QString("1"));
        // The stripe belongs to the same appearance: white text stays readable on it.
        const QColor stripe(now[n + ".stripe"]);
        // Lightness runs from 0 to 255, so the stripe must be above 215 on the white background
        // and below 40 on the black one.
        QVERIFY2(std::abs(stripe.lightness() - background.lightness()) < 40, qPrintable(now[n + ".stripe"]));
    }
}

void TestColourTheme::cancelDropsTheWells_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

// The button and the Escape key must have the same effect: the sheet closes, and neither the
// window nor the settings show anything of the picked colours or the changed box.
void TestColourTheme::cancelDropsTheWells()
{
    QFETCH(bool, escape);
    const QMap<QString, QString> before = themelook::look(*m_app);
    ColorsDialog* w = openSheet();
    pickAll(w, oddColours);
    w->checkAlternatingRows->click();
    if (escape)
        QTest::keyClick(w, Qt::Key_Escape);
    else
        w->btnCancel->click();
    QVERIFY(!m_app->theme()->colourSheet());
    // Applying a theme starts follow-ups, so none may be pending after a sheet that was only
    // cancelled.
    QVERIFY(!m_app->theme()->followUpsPending());
    // The whole map is compared, which covers the theme's fields as well as the painted pixels.
    QCOMPARE(themelook::look(*m_app), before);
    QCOMPARE(storedText(SettingsKeys::alternatingRows), QString("1"));
    // A component of -1 lies outside the range from 0 to 1, so a missing or unreadable setting
    // cannot pass for a default.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(colourText(storedColour(colourKeys[i]).value_or(ColorRGBA{-1, -1, -1, -1})), colourText(defaults[i]));
}

// Pressing btnOriginal takes effect without OK: the defaults are stored while the sheet stays
// open, and Cancel afterwards does not bring the earlier theme back. The case first confirms a
// different theme, so that every stored default checked later must come from that button.
void TestColourTheme::restoreDefaultsThenCancel()
{
    // A theme of the user's own, with the lists off; markers as a hand might have left them.
    ColorsDialog* w = openSheet();
    pickAll(w, oddColours);
    w->checkAlternatingRows->click();
    w->btnOK->click();
    QVERIFY(followUpsFired());
    // "yes" differs from the "Recorded" that a first start writes, which lets the later checks
    // tell a marker left alone from one written anew.
    for (const char* key : colourKeys)
        Settings::storeText(QString::fromLatin1(key) + SettingsKeys::markerSuffix, "yes");

    w = openSheet();
    QVERIFY(!w->checkAlternatingRows->isChecked());
    w->btnOriginal->click();
    // The sheet stays up, showing the defaults; they are stored at once.
    QVERIFY(m_app->theme()->colourSheet() && w->isVisible());
    QVERIFY(w->checkAlternatingRows->isChecked());
    const QList<ColorWell*> wells = usedWells(w);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(colourText(wells[i]->color()), colourText(defaults[i]));
        QCOMPARE(colourText(storedColour(colourKeys[i]).value_or(ColorRGBA{-1, -1, -1, -1})), colourText(defaults[i]));
    }
    QCOMPARE(storedText(SettingsKeys::alternatingRows), QString("1"));

    w->btnCancel->click();
    QVERIFY(!m_app->theme()->colourSheet());
    // The same values were checked before Cancel; checking them again shows that it did not write
    // the picked colours back.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(colourText(storedColour(colourKeys[i]).value_or(ColorRGBA{-1, -1, -1, -1})), colourText(defaults[i]));
        QCOMPARE(storedText(QString::fromLatin1(colourKeys[i]) + SettingsKeys::markerSuffix), QString("yes"));
    }
    QCOMPARE(storedText(SettingsKeys::alternatingRows), QString("1"));

    // What Cancel cannot take back is what the window shows now and at the next start: the
    // defaults with alternating rows (white and black in light appearance).
    QVERIFY(followUpsFired());
    const QMap<QString, QString> now = themelook::look(*m_app);
    for (const auto& [name, table] : themelook::tables(*m_app)) {
        const QString n = QString::fromLatin1(name);
        QCOMPARE(now[n + ".base"], hex(Qt::white));
        QCOMPARE(now[n + ".text"], hex(Qt::black));
        QCOMPARE(now[n + ".alternating"], QString("1"));
    }
    for (const themelook::NamedView& v : themelook::backgroundViews(*m_app))
        QCOMPARE(now[QString::fromLatin1(v.name) + ".painted"], hex(QColor(75, 105, 141)));
    QCOMPARE(now["gauge.bar"], hex(QColor(0, 0, 255)));

    const Probe next = startIn(home());
    QVERIFY2(next.started, qPrintable(next.output));
    for (auto it = now.begin(); it != now.end(); ++it)
        QCOMPARE(next.values.value(it.key(), "<missing " + it.key() + ">"), it.value());
    // A later start must leave markers that already exist as they are.
    for (const char* key : colourKeys)
        QCOMPARE(next.values[QString("stored.") + key + SettingsKeys::markerSuffix], QString("yes"));
}

// Sends the colours along the whole way: well, theme, settings, another process, and back into a
// newly opened sheet. A step that narrowed them to float would show, as 1/3 would come back as
// 0.33333334 and differ in the eighth digit.
void TestColourTheme::coloursExactAfterARestart()
{
    ColorsDialog* w = openSheet();
    pickAll(w, oddColours);
    w->checkAlternatingRows->click();
    w->btnOK->click();
    // The click's turn of the event loop ends, and with it the writing of what it stored.
    QCoreApplication::processEvents();
    const Probe next = startIn(home());
    QVERIFY2(next.started, qPrintable(next.output));
    // The plain keys are what the started application's theme holds, the ones with "stored." what
    // the settings hold. Both are compared, so a colour that is stored exactly but loaded with a
    // loss is noticed.
    const char* const fields[] = {"colorTableBackground", "colorTableForeground", "colorToolbar", "colorBottomBar",
                                  "colorSpaceOccupiedBar"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(next.values[fields[i]], colourText(oddColours[i]));
        QCOMPARE(next.values[QString("stored.") + colourKeys[i]], colourText(oddColours[i]));
    }
    // And the sheet, opened again in this run, gives them back exactly too.
    w = openSheet();
    const QList<ColorWell*> wells = usedWells(w);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(colourText(wells[i]->color()), colourText(oddColours[i]));
    w->onCancel();
}

void TestColourTheme::backgroundViewsAndGaugePaintTheNewColours()
{
    const QList<themelook::NamedView> views = themelook::backgroundViews(*m_app);
    // The comparison by index at the end of this case relies on exactly ten views in a fixed
    // order.
    QCOMPARE(views.size(), 10);
    ColorsDialog* w = openSheet();
    pickAll(w, oddColours);
    // Until OK nothing on the main window changes.
    for (const themelook::NamedView& v : views)
        QCOMPARE(hex(themelook::paintedCentre(v.view)), hex(QColor(75, 105, 141)));

    // Paints that reach the views on show after OK (the Audio tab's two and the bottom bar's).
    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            // Returning false passes the event on, so the view still paints itself.
            return false;
        }
    } counter(&paints);
    // paintedCentre renders a view and so sends it a paint event too. The filter therefore goes on
    // after the loop above and comes off before the views are rendered again, which leaves just
    // the repaints that follow OK in the count. Hidden views are left out because they get no
    // repaints of their own.
    for (const themelook::NamedView& v : views)
        if (v.view->isVisible())
            v.view->installEventFilter(&counter);

    w->btnOK->click();
    // Checked right after the click, before the event loop runs again and the follow-ups can fire.
    QVERIFY(m_app->theme()->followUpsArmed());
    QVERIFY(followUpsFired());
    // A repaint may arrive after the follow-ups, so this check keeps the event loop running until
    // one is counted or its time is up.
    QTRY_VERIFY(paints > 0);
    for (const themelook::NamedView& v : views)
        v.view->removeEventFilter(&counter);

    const QColor toolbar = toQColor(oddColours[2]);
    const QColor bottomBar = toQColor(oddColours[3]);
    // The first eight views are the toolbars; the last two, customviewSpaceOccupied and
    // customviewButtonBurn, make up the bottom bar and take its colour.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(hex(themelook::paintedCentre(views[i].view)), hex(i < 8 ? toolbar : bottomBar));
    QCOMPARE(hex(themelook::paintedGaugeBar(m_app->mainWindow()->gauge())), hex(toQColor(oddColours[4])));
    // The toolbar colour is light: its texts turn dark to stay readable.
    QCOMPARE(m_app->mainWindow()
                 ->findChild<ToolbarBackground*>("view_Toolbar_Tools_BG")
                 ->palette()
                 .color(QPalette::WindowText),
             QColor(Qt::black));
    // The bottom bar's colour of 0.5, 0.1, 0.2 is dark, so the label on it has white text.
    QCOMPARE(m_app->mainWindow()->capacityLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// The .moc file included after this holds the meta-object code of TestColourTheme. It is needed
// because the Q_OBJECT class is defined in a .cpp file, and it has to come after the class.
QTEST_MAIN(TestColourTheme)
#include "tst_colour_theme.moc"
