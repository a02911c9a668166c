// The colour theme as start-up applies it: the lists' backgrounds and the two follow-up timers.

#include "app/AppDelegate.h"

#include "app/Appearance.h"

#include <QPalette>

namespace {
// Paints the three file lists from the theme values in st and arms two timers that finish the
// look. applyTableColours picks one background and hands it to each list through the palette's
// Base role. The timer routines then set row alternation and repaint the toolbar bands and custom
// views. A null widget is skipped in each loop.
void setTableBackground(QTableView* table, const QColor& colour)
{
    if (!table)
        return;
    // A copy, because a widget's palette changes only through setPalette; the other roles keep
    // their colours.
    QPalette p = table->palette();
    p.setColor(QPalette::Base, colour);
    table->setPalette(p);
}
}  // namespace

void AppDelegate::applyTableColours()
{
    // With alternating rows the lists follow the desktop's appearance; otherwise they take the
    // chosen background.
    const QColor background = st.b_List_Alternating_Rows != 0
                                  ? (isDarkAppearance() ? QColor(Qt::black) : QColor(Qt::white))
                                  : toQColor(st.colorTableBackground);
    for (QTableView* t : {st.tableviewVideoFiles.data(), st.tableviewAudioFiles.data(), st.tableviewDataFolders.data()})
        setTableBackground(t, background);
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
    // Naming the element type lets each member convert to QWidget*. update() only queues a
    // repaint, so repeated calls merge into one paint.
    for (QWidget* w : std::initializer_list<QWidget*>{
             st.view_Toolbar_Audio_BG, st.view_Toolbar_Audio_Sub_BG, st.view_Toolbar_Video_BG,
             st.view_Toolbar_Video_Sub_BG, st.view_Toolbar_Data_BG, st.view_Toolbar_Data_Sub_BG,
             st.view_Toolbar_ISO_BG, st.view_Toolbar_Tools_BG, st.customviewSpaceOccupied, st.customviewButtonBurn})
        if (w)
            w->update();
}
