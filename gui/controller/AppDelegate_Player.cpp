// Previewing a listed file: the Play commands of the Audio and Video tabs.

#include "gui/controller/AppDelegate.h"
#include "gui/player/PreviewPlayer.h"
#include "gui/dialogs/Alert.h"

#include <QItemSelectionModel>

namespace {
// The row to play: the one the user selected last. A click or Ctrl+click makes its row the
// selection model's current index, so that is the row while it is selected; when the last click
// took the current row out of the selection, the last range added to the selection ends at it.
int lastSelectedRow(const QTableView* table)
{
    const QItemSelectionModel* selection = table->selectionModel();
    const int current = selection->currentIndex().row();
    if (current >= 0 && selection->isRowSelected(current, {}))
        return current;
    const QItemSelection ranges = selection->selection();
    return ranges.isEmpty() ? -1 : ranges.last().bottom();
}

void playSelectedFile(AppDelegate& d, QTableView* table)
{
    // The rows are counted by asking each whether it is selected.
    int selectedCount = 0;
    const int rows = table && table->model() ? table->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r)
        if (table->selectionModel()->isRowSelected(r, {}))
            ++selectedCount;
    const int row = selectedCount > 0 ? lastSelectedRow(table) : -1;
    if (rows == 0 || selectedCount == 0 || row < 0 || row >= d.mediaList().size()) {
        showAlert(QStringLiteral("There is no file selected."), QStringLiteral("There is no file selected."),
                  {QStringLiteral("Close")}, AlertStyle::Warning);
        return;
    }

    // Held through a weak pointer: should the main window go during the modal run, it takes the
    // player with it.
    QPointer<PreviewPlayer> document = new PreviewPlayer(d.st.window);
    document->setFileUrl(d.mediaList().at(row).fileUrl);
    document->loadWindow();
    document->exec();  // application-modal; returns once the window has closed
    delete document.data();
}
}  // namespace

void AppDelegate::OnActionAudioPlay() { playSelectedFile(*this, st.tableviewAudioFiles); }
void AppDelegate::OnActionVideoPlay() { playSelectedFile(*this, st.tableviewVideoFiles); }
