/*
 * Makes a dialog block only its parent window and removes its title bar buttons.
 */
#include "gui/dialogs/Sheet.h"

#include <QDialog>

void makeSheet(QDialog* dialog)
{
    dialog->setWindowModality(Qt::WindowModal);
    // Call this before showing the dialog: changing window flags hides a visible one.
    dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}
