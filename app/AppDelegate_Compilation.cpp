// The compilations: their totals and the gauge.

#include "app/AppDelegate.h"

#include "compilation/DiscKinds.h"
#include "compilation/SpaceOccupiedView.h"

// The page on view is told by its "identifier" property. Without a tab view or a current page the
// identifier is empty, and the gauge is still set, to whatever percentage comes back for that.
void AppDelegate::PaintSpaceOccupiedControl()
{
    QWidget* tab = st.tabviewMain ? st.tabviewMain->currentWidget() : nullptr;
    const QString identifier = tab ? tab->property("identifier").toString() : QString();
    const qint64 p = spaceOccupiedPercentage(identifier, st.i_Audio_Type, st.i_Video_Type, st.i_Data_Type,
                                             st.i_Audio_Total_Duration_in_Seconds,
                                             st.i_Video_Total_Duration_in_Seconds, st.i_Data_Total_Size_in_KBytes);
    st.spaceoccupiedviewControl->setI_Percentage(p);
}
