// The colour theme on the main window: the lists' backgrounds and the two follow-up timers,
// at start-up and after the colour settings sheet.

#include "gui/controller/AppDelegate.h"

#include "gui/theme/Appearance.h"
#include "gui/theme/ThemeOnScreen.h"

#include <QApplication>

#include <QPalette>

namespace {
void setTableBackground(QTableView* table, const QColor& base, const QColor& alternate)
{
    if (!table)
        return;
    QPalette p = table->palette();
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternate);
    table->setPalette(p);
}
}  // namespace

void AppDelegate::applyTableColours()
{
    // With alternating rows the lists follow the desktop's appearance and palette; otherwise
    // they take the chosen background.
    m_darkAppearance = isDarkAppearance();
    QColor base = toQColor(st.colorTableBackground);
    QColor alternate = base;
    if (st.b_List_Alternating_Rows != 0) {
        const ListColours colours = listColoursFollowing(m_darkAppearance, QApplication::palette());
        base = colours.base;
        alternate = colours.stripe;
    }
    for (QTableView* t : {st.tableviewVideoFiles.data(), st.tableviewAudioFiles.data(), st.tableviewDataFolders.data()})
        setTableBackground(t, base, alternate);
}

void AppDelegate::armThemeFollowUpTimers()
{
    armTimer(st.timerSetAlternatingRows, &AppDelegate::TimerSetAlternatingRowsRoutine);
    armTimer(st.timerForceColorsAtStartup, &AppDelegate::TimerForceColorsAtStartupRoutine);
}

void AppDelegate::TimerSetAlternatingRowsRoutine()
{
    for (QTableView* t : {st.tableviewVideoFiles.data(), st.tableviewAudioFiles.data(), st.tableviewDataFolders.data()})
        if (t)
            t->setAlternatingRowColors(st.b_List_Alternating_Rows == 1);
}

void AppDelegate::TimerForceColorsAtStartupRoutine()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             st.view_Toolbar_Audio_BG, st.view_Toolbar_Audio_Sub_BG, st.view_Toolbar_Video_BG,
             st.view_Toolbar_Video_Sub_BG, st.view_Toolbar_Data_BG, st.view_Toolbar_Data_Sub_BG,
             st.view_Toolbar_ISO_BG, st.view_Toolbar_Tools_BG, st.customviewSpaceOccupied, st.customviewButtonBurn})
        if (w)
            w->update();
}
