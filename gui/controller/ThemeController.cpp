// The colour theme: reading and storing it, the colour sheet, and painting the main window.

#include "gui/controller/ThemeController.h"

#include "gui/dialogs/ColorsDialog.h"

#include "gui/controller/OneShot.h"

#include "core/settings/IntegerValue.h"
#include "core/settings/Settings.h"
#include "gui/theme/Appearance.h"
#include "gui/theme/ThemeOnScreen.h"
#include "gui/widgets/BackgroundViews.h"
#include "gui/widgets/CapacityGauge.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTableView>
#include <QTimer>
#include <QtDebug>

namespace {

struct StoredColour {
    const char* key;
    ColorRGBA ThemeChoice::*colour;
};
// In the order the colours are stored.
constexpr StoredColour storedColours[] = {
    {SettingsKeys::colorTableBackground, &ThemeChoice::tableBackground},
    {SettingsKeys::colorTableForeground, &ThemeChoice::tableForeground},
    {SettingsKeys::colorToolbar, &ThemeChoice::toolbar},
    {SettingsKeys::colorBottomBar, &ThemeChoice::bottomBar},
    {SettingsKeys::colorSpaceOccupiedBar, &ThemeChoice::spaceOccupiedBar},
};

void setTableBackground(QTableView* table, const QColor& base, const QColor& alternate)
{
    if (!table)
        return;
    QPalette p = table->palette();
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternate);
    table->setPalette(p);
}

QString rowsText(qint64 rows) { return rows != 0 ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

ThemeController::ThemeController(const ThemedWidgets& widgets, QObject* parent) : QObject(parent), m_widgets(widgets)
{
    for (ToolbarBackground* v : m_widgets.toolbarBands)
        v->setColorSource([this] { return shownToolbarColour(); });
    for (BottomBarBackground* v : m_widgets.bottomBands)
        v->setColorSource([this] { return shownBottomBarColour(); });
    if (CapacityGauge* gauge = m_widgets.gauge) {
        gauge->setBarColorSource([this] { return shownGaugeBarColour(m_spaceOccupiedBar, m_darkAppearance); });
        gauge->setSurroundingsSource([this] { return CapacityGauge::surroundingsFor(m_darkAppearance); });
    }
}

// The sheet, a child of the main window, is let go here; the controller ends this object
// before the window.
ThemeController::~ThemeController() = default;

ThemeChoice ThemeController::choice() const
{
    ThemeChoice shown;
    shown.tableBackground = m_tableBackground;
    shown.tableForeground = m_tableForeground;
    shown.toolbar = m_toolbar;
    shown.bottomBar = m_bottomBar;
    shown.spaceOccupiedBar = m_spaceOccupiedBar;
    shown.alternatingRows = m_alternatingRows == 1;
    return shown;
}

void ThemeController::take(const ThemeChoice& choice)
{
    m_tableBackground = choice.tableBackground;
    m_tableForeground = choice.tableForeground;
    m_toolbar = choice.toolbar;
    m_bottomBar = choice.bottomBar;
    m_spaceOccupiedBar = choice.spaceOccupiedBar;
    m_alternatingRows = choice.alternatingRows ? 1 : 0;
}

void ThemeController::readStored()
{
    const std::optional<QString> rows = Settings::readText(SettingsKeys::alternatingRows);
    if (rows && !rows->isEmpty()) {
        m_alternatingRows = integerValue(*rows);
    } else {
        m_alternatingRows = 1;
        Settings::storeText(SettingsKeys::alternatingRows, QStringLiteral("1"));
    }

    ThemeChoice read;
    const ThemeChoice defaults;
    for (const StoredColour& c : storedColours) {
        const QString key = QString::fromLatin1(c.key);
        const QString markerKey = key + SettingsKeys::markerSuffix;
        const std::optional<QString> marker = Settings::readText(markerKey);
        if (marker && !marker->isEmpty()) {
            // A marker whose colour is missing or unreadable gives the default colour; the
            // stored value is left for the colour window to replace.
            const std::optional<QByteArray> blob = Settings::readBlob(key);
            const std::optional<ColorRGBA> colour = blob ? decodeColor(*blob) : std::nullopt;
            if (!colour)
                qWarning().noquote()
                    << QStringLiteral("The stored colour %1 cannot be read; using its default.").arg(key);
            read.*c.colour = colour.value_or(defaults.*c.colour);
        } else {
            read.*c.colour = defaults.*c.colour;
            Settings::storeBlob(key, encodeColor(defaults.*c.colour));
            Settings::storeText(markerKey, QString::fromLatin1(SettingsKeys::markerValue));
        }
    }
    const qint64 readRows = m_alternatingRows;
    take(read);
    m_alternatingRows = readRows;
}

void ThemeController::storeColours()
{
    const ThemeChoice current = choice();
    for (const StoredColour& c : storedColours)
        Settings::storeBlob(QString::fromLatin1(c.key), encodeColor(current.*c.colour));
}

void ThemeController::applyAtStartUp()
{
    applyTableColours();
    applyToolbarPalette();
    armFollowUps();
}

void ThemeController::applyToMainWindow()
{
    applyTableColours();
    // Reloading gives every cell the text colour of the theme in force.
    emit listTextChanged();
    applyToolbarPalette();
    // The stripes follow and the ten background views repaint a moment later.
    armFollowUps();
}

void ThemeController::applyTableColours()
{
    // With alternating rows the lists follow the desktop's appearance and palette; otherwise
    // they take the chosen background.
    m_darkAppearance = isDarkAppearance();
    QColor base = toQColor(m_tableBackground);
    QColor alternate = base;
    if (m_alternatingRows != 0) {
        const ListColours colours = listColoursFollowing(m_darkAppearance, QApplication::palette());
        base = colours.base;
        alternate = colours.stripe;
    }
    for (QTableView* t : m_widgets.lists)
        setTableBackground(t, base, alternate);
}

void ThemeController::applyToolbarPalette()
{
    // Text on the toolbars and the bottom bar stays readable whatever colour they are given.
    auto paletteOn = [](const QColor& background) {
        QPalette p = QApplication::palette();
        const bool darkBackground = background.lightness() < 150;
        const QColor text = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::Button, darkBackground ? background.darker(140) : background.lighter(115));
        return p;
    };
    m_darkAppearance = isDarkAppearance();
    const QPalette toolbar = paletteOn(shownToolbarColour());
    for (QWidget* w : m_widgets.toolbarBands)
        w->setPalette(toolbar);
    if (m_widgets.bottomBarLabel)
        m_widgets.bottomBarLabel->setPalette(paletteOn(shownBottomBarColour()));
    emit toolbarTextChanged();
}

QColor ThemeController::shownToolbarColour() const
{
    return shownBandColour(m_toolbar, ThemeDefaults::toolbar, m_darkAppearance);
}

QColor ThemeController::shownBottomBarColour() const
{
    return shownBandColour(m_bottomBar, ThemeDefaults::bottomBar, m_darkAppearance);
}

QColor ThemeController::cellTextColour() const
{
    if (m_alternatingRows != 0)
        return listColoursFollowing(isDarkAppearance(), QApplication::palette()).text;
    return toQColor(m_tableForeground);
}

void ThemeController::armFollowUps()
{
    armOneShot(this, m_stripesTimer, [this] { setStripes(); });
    armOneShot(this, m_repaintTimer, [this] { repaintBands(); });
}

bool ThemeController::followUpsArmed() const
{
    return m_stripesTimer && m_stripesTimer->isActive() && m_repaintTimer && m_repaintTimer->isActive();
}

void ThemeController::setStripes()
{
    for (QTableView* t : m_widgets.lists)
        if (t)
            t->setAlternatingRowColors(m_alternatingRows == 1);
}

void ThemeController::repaintBands()
{
    for (QWidget* w : m_widgets.toolbarBands)
        w->update();
    for (QWidget* w : m_widgets.bottomBands)
        w->update();
}

void ThemeController::openColourSheet()
{
    m_sheet.reset(new ColorsDialog(m_widgets.window, choice()));
    connect(m_sheet.get(), &ColorsDialog::chosen, this, [this](const ThemeChoice& chosen) {
        take(chosen);
        closeSheet();
        storeColours();
        Settings::storeText(SettingsKeys::alternatingRows, rowsText(m_alternatingRows));
        applyToMainWindow();
    });
    connect(m_sheet.get(), &ColorsDialog::cancelled, this, &ThemeController::closeSheet);
    connect(m_sheet.get(), &ColorsDialog::originalRequested, this, &ThemeController::restoreOriginal);
    m_sheet->open();
}

void ThemeController::closeSheet()
{
    if (m_sheet) {
        m_sheet->hide();
        m_sheet.reset();
    }
}

void ThemeController::restoreOriginal()
{
    const ThemeChoice defaults;
    take(defaults);
    storeColours();
    Settings::storeText(SettingsKeys::alternatingRows, QStringLiteral("1"));
    // The defaults are stored at once and Cancel cannot take them back, so the main window
    // takes them at once as well: otherwise its lists could keep a background that the new
    // text colour cannot be read on until the next start.
    applyToMainWindow();
    if (m_sheet)
        m_sheet->showChoice(defaults);
}
