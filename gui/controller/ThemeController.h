#pragma once
// The colour theme of the main window: the five chosen colours and the alternating rows as the
// settings keep them, the colour sheet that changes them, and the lists, bands, gauge and
// labels of the main window painted with them.

#include "core/settings/ColorRGBA.h"
#include "gui/controller/Owned.h"
#include "gui/theme/ThemeChoice.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

class ColorsDialog;

class QLabel;
class QTableView;
class QTimer;
class QWidget;
class CapacityGauge;
class BottomBarBackground;
class ToolbarBackground;

// What the theme paints on the main window.
struct ThemedWidgets {
    QWidget* window = nullptr;                // the colour sheet's parent
    QList<QTableView*> lists;                 // the Video, Audio and Data lists
    QList<ToolbarBackground*> toolbarBands;   // the tabs' toolbars
    QList<BottomBarBackground*> bottomBands;  // the bottom bar around the gauge and the Burn button
    QLabel* bottomBarLabel = nullptr;         // the totals beside the gauge
    CapacityGauge* gauge = nullptr;
};

class ThemeController : public QObject {
    Q_OBJECT
public:
    // The bands and the gauge read their colours from this object at every paint from now on.
    ThemeController(const ThemedWidgets& widgets, QObject* parent = nullptr);
    ~ThemeController() override;

    // The theme in force.
    const ColorRGBA& tableBackground() const { return m_tableBackground; }
    const ColorRGBA& tableForeground() const { return m_tableForeground; }
    const ColorRGBA& toolbar() const { return m_toolbar; }
    const ColorRGBA& bottomBar() const { return m_bottomBar; }
    const ColorRGBA& spaceOccupiedBar() const { return m_spaceOccupiedBar; }
    // The alternating rows setting as read: 1 draws stripes, any other number does not; any
    // number but 0 lets the lists follow the desktop's palette.
    qint64 alternatingRows() const { return m_alternatingRows; }
    // The theme as the colour sheet shows it.
    ThemeChoice choice() const;
    // Takes a choice as the theme in force, storing nothing and painting nothing.
    void take(const ThemeChoice& choice);

    // At start-up: the alternating rows and the five colours from the settings; what is
    // missing gets its default, stored at once with its marker.
    void readStored();
    // The five colours under their keys, in the order of the colour table; markers untouched.
    void storeColours();

    // At start-up: the lists' backgrounds, the bands' texts and, a moment later, the stripes
    // and the background views.
    void applyAtStartUp();
    // The lists' backgrounds and text, their stripes, the background views and the toolbar
    // texts take the theme in force.
    void applyToMainWindow();
    // The toolbars' and the bottom bar's texts stay readable on their colours.
    void applyToolbarPalette();

    // The colour settings sheet, window-modal on the main window; null while it is not up.
    void openColourSheet();
    ColorsDialog* colourSheet() const { return m_sheet.get(); }

    // What is painted, under the desktop's appearance as last looked at.
    QColor shownToolbarColour() const;
    QColor shownBottomBarColour() const;
    // The text colour of every list cell.
    QColor cellTextColour() const;

    // True while the stripes or the repaint after a theme change are still to come.
    bool followUpsPending() const { return m_stripesTimer || m_repaintTimer; }
    // True when both are waiting to fire.
    bool followUpsArmed() const;

signals:
    // The lists' cells are to be reloaded to take the new text colour.
    void listTextChanged();
    // The toolbars' text colour may have changed (the icons are painted in it).
    void toolbarTextChanged();

private:
    void applyTableColours();
    void armFollowUps();
    void setStripes();
    void repaintBands();
    void restoreOriginal();
    void closeSheet();

    ThemedWidgets m_widgets;
    ColorRGBA m_tableBackground = ThemeDefaults::tableBackground;
    ColorRGBA m_tableForeground = ThemeDefaults::tableForeground;
    ColorRGBA m_toolbar = ThemeDefaults::toolbar;
    ColorRGBA m_bottomBar = ThemeDefaults::bottomBar;
    ColorRGBA m_spaceOccupiedBar = ThemeDefaults::spaceOccupiedBar;
    qint64 m_alternatingRows = 1;
    // The desktop's appearance as last looked at; the painted views read it at every paint.
    bool m_darkAppearance = false;
    Owned<ColorsDialog> m_sheet;
    // One-shot, weak: the event loop owns a timer while it is scheduled.
    QPointer<QTimer> m_stripesTimer;
    QPointer<QTimer> m_repaintTimer;
};
