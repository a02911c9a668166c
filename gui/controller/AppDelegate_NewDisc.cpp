// The New Disc window: a new, empty compilation of the chosen kind.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/NewDiscDialog.h"

#include "core/compilation/DiscKinds.h"

void AppDelegate::ShowNewDiscWindow() { Show_Window_New_Disc(); }

void AppDelegate::Show_Window_New_Disc()
{
    // Opens with the kind last confirmed here, or Audio CD.
    st.windowNewDisc.reset(new NewDiscDialog(st.window, st.typeOfNewDisc));
    connect(st.windowNewDisc.get(), &NewDiscDialog::chosen, this, [this](int kind) {
        if (kind != 0)
            st.typeOfNewDisc = kind;
        Close_Window_New_Disc();
    });
    connect(st.windowNewDisc.get(), &NewDiscDialog::cancelled, this, [this] {
        st.typeOfNewDisc = 99;
        Close_Window_New_Disc();
    });
    st.windowNewDisc->open();
}

void AppDelegate::Close_Window_New_Disc()
{
    if (st.windowNewDisc) {
        st.windowNewDisc->hide();
        st.windowNewDisc.reset();
    }
    const qint64 code = st.typeOfNewDisc;
    const DiscKind* kind = discKindByCode(code);
    if (kind)
        typeField(kind->typeField) = kind->typeValue;
    if (code == 99) {
        // Cancelled: everything stays, and the next opening offers Audio CD.
        st.typeOfNewDisc = 1;
        return;
    }
    // Confirming always starts an empty compilation, also of the kind already in force.
    emptyAllLists();
    if (!kind)
        return;
    st.tabviewMain->setCurrentIndex(int(kind->tab));
    applyDiscKind(*kind);
}
