// The window's look on a light and a dark desktop palette (Fusion, offscreen): the lists,
// the band and the gauge follow the palette while chosen colours stay; one family of icons,
// each drawn at the toolbar's size in the toolbar's text colour; the application icon.
// Screenshots of every tab in both go to build/screenshots/look-<palette>-tab-N.png.

#include "ThemeLook.h"

#include "gui/theme/Appearance.h"
#include "core/settings/Settings.h"
#include "gui/theme/ThemeOnScreen.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/widgets/SymbolicIcons.h"

#include "support/TestHome.h"

#include <QLabel>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(49, 54, 59));
    p.setColor(QPalette::WindowText, QColor(239, 240, 241));
    p.setColor(QPalette::Base, QColor(35, 38, 41));
    p.setColor(QPalette::AlternateBase, QColor(49, 54, 59));
    p.setColor(QPalette::Text, QColor(239, 240, 241));
    p.setColor(QPalette::Button, QColor(49, 54, 59));
    p.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    return p;
}

QPalette paletteNamed(const QString& name)
{
    return name == "dark" ? darkPalette() : QApplication::style()->standardPalette();
}

QString hex(const QColor& c) { return c.name(QColor::HexArgb); }

MediaFile track(const QString& name, qint64 seconds)
{
    MediaFile f;
    f.filePath = "/music/" + name;
    f.fileUrl = QUrl::fromLocalFile(f.filePath);
    f.folderPath = "/music";
    f.fileName = name;
    f.fileExtension = QFileInfo(name).suffix();
    f.shownSize = "3.25 MB";
    f.durationSeconds = seconds;
    f.durationMilliseconds = seconds * 1000;
    f.shownDuration = QString::asprintf(" %02lld:%02lld:%02lld.0", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return f;
}

// The colours of the icon's opaque pixels at the toolbar's size.
QSet<QRgb> inkOf(const QIcon& icon, QIcon::Mode mode = QIcon::Normal)
{
    const QImage image = icon.pixmap(QSize(32, 32), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ink << (image.pixel(x, y) & 0xffffff);
    return ink;
}

// An icon theme in the test's HOME with a symbolic glyph (red) of each name given.
QString makeIconTheme(const QString& name, const QStringList& glyphs)
{
    QString root = makeDir("icon-themes");
    const QString folder = makeDir("icon-themes/" + name + "/scalable/actions");
    QFile index(root + "/" + name + "/index.theme");
    if (!index.open(QIODevice::WriteOnly))
        return {};
    index.write(
        "[Icon Theme]\nName=" + name.toUtf8() +
        "\nDirectories=scalable/actions\n\n[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    for (const QString& g : glyphs) {
        QFile svg(folder + "/" + g + ".svg");
        if (!svg.open(QIODevice::WriteOnly))
            return {};
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect x=\"2\" y=\"2\" "
                  "width=\"12\" height=\"12\" fill=\"#ff0000\"/></svg>");
    }
    return root;
}

}  // namespace

class TestWindowLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void applicationIconLoadsAtEverySize();
    void iconFamilyFromTheDesktopThemeOnlyWhenComplete_data();
    void iconFamilyFromTheDesktopThemeOnlyWhenComplete();
    void glyphsAreDrawnAtTheSizeAskedInTheirTint_data();
    void glyphsAreDrawnAtTheSizeAskedInTheirTint();
    void defaultsFollowThePalette_data();
    void defaultsFollowThePalette();
    void chosenColoursAreKeptOnADarkPalette();
    void gaugeAndOverCapacityRedRead_data();
    void gaugeAndOverCapacityRedRead();

private:
    std::unique_ptr<Application> m_app;
};

void TestWindowLook::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(paletteNamed("light"));
    setResourceFolder(buildResources());
    qputenv("TARNOVIX_VIRTUAL_DRIVES", makeDir("drives/none").toUtf8());
    setAlertHandler([](const AlertRequest&) { return 0; });
    // No stored appearance: the desktop's palette decides.
    QVERIFY(!Settings::readText(SettingsKeys::interfaceStyle));
    m_app = std::make_unique<Application>();
    m_app->startUp();
    QVERIFY(QTest::qWaitFor([this] { return !m_app->theme()->followUpsPending(); }, 10000));
}

void TestWindowLook::cleanupTestCase()
{
    m_app.reset();
    QApplication::setPalette(paletteNamed("light"));
}

void TestWindowLook::applicationIconLoadsAtEverySize()
{
    for (const QIcon& icon : {applicationIcon(), m_app->mainWindow()->windowIcon()}) {
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        QCOMPARE(icon.pixmap(QSize(256, 256), 1.0).size(), QSize(256, 256));
    }
    // The hicolor tree that the install copies: every PNG of its size, and the SVG.
    for (int n : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage png(QString(SOURCE_DIR "/resources/icons/hicolor/%1x%1/apps/tarnovix.png").arg(n));
        QCOMPARE(png.size(), QSize(n, n));
    }
    // The SVG loads as an image: the Qt SVG plugin is installed.
    QCOMPARE(QImage(SOURCE_DIR "/resources/icons/hicolor/scalable/apps/tarnovix.svg").size(), QSize(128, 128));
}

void TestWindowLook::iconFamilyFromTheDesktopThemeOnlyWhenComplete_data()
{
    QTest::addColumn<QStringList>("glyphs");  // the theme's files; empty: no theme at all
    QTest::addColumn<bool>("fromTheme");
    QTest::newRow("no theme") << QStringList() << false;
    QTest::newRow("every name") << QStringList{"list-add-symbolic", "media-optical-burn-symbolic"} << true;
    // Qt alone would take "media-optical" for the burn glyph: another family's icon.
    QTest::newRow("a shorter name only") << QStringList{"list-add-symbolic", "media-optical-symbolic"} << false;
    QTest::newRow("full-colour names only") << QStringList{"list-add", "media-optical-burn"} << false;
}

void TestWindowLook::iconFamilyFromTheDesktopThemeOnlyWhenComplete()
{
    QFETCH(QStringList, glyphs);
    QFETCH(bool, fromTheme);
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    });
    const QString caseName = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    if (!glyphs.isEmpty()) {
        QIcon::setThemeSearchPaths({makeIconTheme(caseName, glyphs)});
        QIcon::setThemeName(caseName);
    } else {
        QIcon::setThemeName(QString());
    }
    const QStringList names{"list-add", "media-optical-burn"};
    const IconFamily family = chooseIconFamily(names);
    QCOMPARE(family == IconFamily::DesktopTheme, fromTheme);
    // Either way each glyph is drawn in the tint alone, and fades when disabled.
    for (const QString& name : names) {
        const QIcon icon = symbolicIcon(name, family, QColor(Qt::white));
        QCOMPARE(inkOf(icon), QSet<QRgb>{0xffffff});
        QVERIFY(inkOf(icon, QIcon::Disabled).isEmpty());
    }
}

void TestWindowLook::glyphsAreDrawnAtTheSizeAskedInTheirTint_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QIcon::Mode>("mode");
    // Sizes the icons list and sizes they do not, on a plain and a high-density screen.
    QTest::newRow("22, normal") << 22 << 1.0 << QIcon::Normal;
    QTest::newRow("20, normal") << 20 << 1.0 << QIcon::Normal;
    QTest::newRow("128, normal") << 128 << 1.0 << QIcon::Normal;
    QTest::newRow("40, disabled") << 40 << 1.0 << QIcon::Disabled;
    QTest::newRow("32 at twice the density, disabled") << 32 << 2.0 << QIcon::Disabled;
    QTest::newRow("28, active") << 28 << 1.0 << QIcon::Active;
    QTest::newRow("36, selected") << 36 << 1.0 << QIcon::Selected;
}

void TestWindowLook::glyphsAreDrawnAtTheSizeAskedInTheirTint()
{
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    QFETCH(QIcon::Mode, mode);
    const QColor tint(20, 120, 200);
    const QIcon icon = symbolicIcon("media-optical-burn", IconFamily::Bundled, tint);
    const QSize size(side, side);
    const QImage drawn = icon.pixmap(size, ratio, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), size * ratio);
    if (mode == QIcon::Active || mode == QIcon::Selected) {
        // What Qt's style makes of the normal glyph, as for an icon given its pixmaps.
        QIcon given;
        given.addPixmap(icon.pixmap(size, 1.0, QIcon::Normal));
        QCOMPARE(drawn, given.pixmap(size, 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32));
        return;
    }
    // The glyph's coverage in the tint alone: opaque where it is solid, faded when disabled.
    int solid = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = drawn.pixel(x, y);
            solid = std::max(solid, qAlpha(p));
            if (qAlpha(p) >= 64)
                QVERIFY2(std::abs(qRed(p) - tint.red()) <= 4 && std::abs(qGreen(p) - tint.green()) <= 4 &&
                             std::abs(qBlue(p) - tint.blue()) <= 4,
                         qPrintable(QString::asprintf("%08x at %d,%d", p, x, y)));
        }
    QVERIFY2(std::abs(solid - (mode == QIcon::Disabled ? 97 : 255)) <= 1, qPrintable(QString::number(solid)));
}

void TestWindowLook::defaultsFollowThePalette_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QColor>("band");
    QTest::addColumn<QColor>("bar");
    QTest::newRow("light") << "light" << QColor(75, 105, 141) << QColor(0, 0, 255);
    QTest::newRow("dark") << "dark" << QColor(75, 105, 141).darker(180) << QColor(110, 150, 255);
}

void TestWindowLook::defaultsFollowThePalette()
{
    QFETCH(QString, palette);
    QFETCH(QColor, band);
    QFETCH(QColor, bar);
    const QPalette desktop = paletteNamed(palette);
    // The desktop changes its palette while the program runs; the window follows it (the
    // change reaches the window through the event loop).
    QApplication::setPalette(desktop);
    QTRY_COMPARE(m_app->mainWindow()->audioTable()->palette().color(QPalette::Base), desktop.color(QPalette::Base));
    QTRY_VERIFY(!m_app->theme()->followUpsPending());

    const QMap<QString, QString> look = themelook::look(*m_app);
    for (const auto& [name, table] : themelook::tables(*m_app)) {
        const QString n = QString::fromLatin1(name);
        QCOMPARE(look[n + ".base"], hex(desktop.color(QPalette::Base)));
        QCOMPARE(look[n + ".painted"], hex(desktop.color(QPalette::Base)));
        QCOMPARE(look[n + ".text"], hex(desktop.color(QPalette::Text)));
        const QColor stripe(look[n + ".stripe"]);
        QVERIFY2(std::abs(stripe.lightness() - desktop.color(QPalette::Base).lightness()) < 40,
                 qPrintable(look[n + ".stripe"]));
        QVERIFY(contrastRatio(stripe, desktop.color(QPalette::Text)) >= 7);
    }
    for (const themelook::NamedView& v : themelook::backgroundViews(*m_app))
        QCOMPARE(look[QString::fromLatin1(v.name) + ".painted"], hex(band));
    QCOMPARE(look["gauge.bar"], hex(bar));

    // One family, one size: every toolbar icon fills the toolbar's 32 pixels (so every label
    // sits on one baseline) and is drawn in the colour of the labels, which reads on the band.
    const QColor labels = m_app->mainWindow()
                              ->findChild<ToolbarBackground*>("view_Toolbar_Tools_BG")
                              ->palette()
                              .color(QPalette::ButtonText);
    QVERIFY(contrastRatio(labels, band) >= 4.5);
    const QList<QToolButton*> buttons =
        m_app->mainWindow()->findChildren<QToolButton*>(QRegularExpression("^toolbar_btn_"));
    QCOMPARE(buttons.size(), 28);
    for (QToolButton* b : buttons) {
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        QCOMPARE(b->iconSize(), QSize(32, 32));
        QCOMPARE(b->icon().actualSize(QSize(32, 32)), QSize(32, 32));
        QCOMPARE(inkOf(b->icon()), QSet<QRgb>{labels.rgb() & 0xffffff});
    }
    QPushButton* burn = m_app->mainWindow()->burnButton();
    QCOMPARE(inkOf(burn->icon()), QSet<QRgb>{burn->palette().color(QPalette::ButtonText).rgb() & 0xffffff});

    // For looking at: every tab, the Audio list past the CD's capacity (the red totals).
    QDir().mkpath(SCREENSHOT_DIR);
    m_app->mainWindow()->resize(980, 640);
    for (int tab = 0; tab < 5; ++tab) {
        m_app->mainWindow()->tabs()->setCurrentIndex(tab);
        if (tab == 0) {
            m_app->mediaList().setFiles({track("a.wav", 200), track("b.flac", 1500), track("c.mp3", 3200)});
            QVERIFY(m_app->mainWindow()->capacityLabel()->text().contains("font-weight:bold"));
        }
        QTest::qWait(50);
        const QImage shot = m_app->mainWindow()->grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QString(SCREENSHOT_DIR "/look-%1-tab-%2.png").arg(palette).arg(tab + 1)));
    }
    m_app->mainWindow()->tabs()->setCurrentIndex(0);
    m_app->mediaList().clear();
}

void TestWindowLook::chosenColoursAreKeptOnADarkPalette()
{
    QApplication::setPalette(darkPalette());
    const ColorRGBA toolbar{0.9, 0.85, 0.3, 1.0};
    const ColorRGBA background{0.8, 0.9, 1.0, 1.0};
    const ColorRGBA text{0.1, 0.1, 0.4, 1.0};
    const ColorRGBA gauge{0.1, 0.7, 0.2, 1.0};
    ThemeChoice chosen;
    chosen.toolbar = toolbar;
    chosen.bottomBar = toolbar;
    chosen.spaceOccupiedBar = gauge;
    chosen.tableBackground = background;
    chosen.tableForeground = text;
    chosen.alternatingRows = false;
    m_app->theme()->take(chosen);
    const auto restore = qScopeGuard([this] {
        m_app->theme()->take(ThemeChoice{});
        QApplication::setPalette(paletteNamed("light"));
    });
    m_app->theme()->applyToMainWindow();
    QTRY_VERIFY(!m_app->theme()->followUpsPending());
    const QMap<QString, QString> look = themelook::look(*m_app);
    for (const auto& [name, table] : themelook::tables(*m_app)) {
        const QString n = QString::fromLatin1(name);
        QCOMPARE(look[n + ".base"], hex(toQColor(background)));
        QCOMPARE(look[n + ".text"], hex(toQColor(text)));
    }
    for (const themelook::NamedView& v : themelook::backgroundViews(*m_app))
        QCOMPARE(look[QString::fromLatin1(v.name) + ".painted"], hex(toQColor(toolbar)));
    QCOMPARE(look["gauge.bar"], hex(toQColor(gauge)));
    // The light band takes dark labels and dark icons.
    QCOMPARE(inkOf(m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Tools_Colors")->icon()),
             QSet<QRgb>{0x000000});
}

void TestWindowLook::gaugeAndOverCapacityRedRead_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestWindowLook::gaugeAndOverCapacityRedRead()
{
    QFETCH(bool, dark);
    // 3:1, the least contrast for parts of a display that must be seen.
    const CapacityGauge::Surroundings around = CapacityGauge::surroundingsFor(dark);
    const QColor bar = shownGaugeBarColour(ThemeDefaults::spaceOccupiedBar, dark);
    for (const QColor& trough : {around.troughTop, around.troughBottom}) {
        QVERIFY2(contrastRatio(bar, trough) >= 3, qPrintable(trough.name()));
        QVERIFY2(contrastRatio(around.over, trough) >= 3, qPrintable(trough.name()));
    }
    // The totals turn a red that reads on the bottom bar (bold text).
    const QColor bottomBar = shownBandColour(ThemeDefaults::bottomBar, ThemeDefaults::bottomBar, dark);
    const QColor red = overCapacityTextColour(bottomBar);
    QVERIFY2(red.hue() == 0 && red.hsvSaturationF() >= 0.3, qPrintable(red.name()));
    QVERIFY2(contrastRatio(red, bottomBar) >= 3, qPrintable(red.name()));
}

QTEST_MAIN(TestWindowLook)
#include "tst_window_look.moc"
