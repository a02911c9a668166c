// Drag and drop on the lists: files and folders from a file manager, and rows of the Audio and
// Video lists moved into a new order.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/OperationWindows.h"

#include "gui/models/CompilationTableModels.h"
#include "core/compilation/DroppedItems.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/PathBytes.h"
#include "gui/dialogs/Alert.h"
#include "gui/widgets/ListDropFilter.h"

#include <QItemSelectionModel>

void AppDelegate::setUpDrops()
{
    const std::pair<QTableView*, MediaFilesModel*> mediaTables[] = {{st.tableviewAudioFiles, m_audioModel},
                                                                    {st.tableviewVideoFiles, m_videoModel}};
    for (const auto& [table, model] : mediaTables) {
        table->setDragEnabled(true);
        table->setDragDropMode(QAbstractItemView::DragDrop);
        table->setDefaultDropAction(Qt::MoveAction);
        table->setDragDropOverwriteMode(false);
        table->setDropIndicatorShown(true);
        model->setRowsMover([this, table = table](const QList<int>& rows, int destination) {
            moveMediaRows(table, rows, destination);
        });
    }
    st.tableviewDataFolders->setDragDropMode(QAbstractItemView::DropOnly);
    new ListDropFilter(st.tableviewAudioFiles, [this](const DropContents& c) { dropOnAudioList(c); });
    new ListDropFilter(st.tableviewVideoFiles, [this](const DropContents& c) { dropOnVideoList(c); });
    new ListDropFilter(st.tableviewDataFolders, [this](const DropContents& c) { dropOnDataList(c); });
}

void AppDelegate::moveMediaRows(QTableView* table, const QList<int>& rows, int destination)
{
    // The jobs take the list as it stands: its order is the disc's track order.
    const int first = m_mediaList.moveRows(rows, destination);
    if (first < 0)
        return;
    // The moved rows stay selected where they now are.
    QItemSelectionModel* selection = table->selectionModel();
    QAbstractItemModel* model = table->model();
    selection->clearSelection();
    selection->select(QItemSelection(model->index(first, 0), model->index(first + int(rows.size()) - 1, model->columnCount() - 1)),
                      QItemSelectionModel::Select);
}

namespace {
const QString nothingAdded = QStringLiteral("Nothing was added to the list.");
}

bool AppDelegate::refusesDropWhileBusy()
{
    QString why;
    if (m_burnInProgress || isJobRunning())
        why = QStringLiteral("Nothing can be added while a disc is being made. Drop it again once the job has ended.");
    else if (st.windowUniqueProgress)
        why = QStringLiteral("Other files are being added. Drop it again once they are on the list.");
    if (why.isEmpty())
        return false;
    showAlert(nothingAdded, why, {QStringLiteral("Close")}, AlertStyle::Warning);
    return true;
}

namespace {
// The box for a drop that named no file at all; false when it did.
bool refusedWithoutFiles(const DropContents& dropped, const QString& takes)
{
    if (!dropped.urls.isEmpty())
        return false;
    showAlert(nothingAdded,
              QStringLiteral("What was dropped is %1, not files or folders. The list takes %2 dragged from a file manager.")
                  .arg(droppedContentsWithoutFiles(dropped.hasText, dropped.hasImage, dropped.hasHtml), takes),
              {QStringLiteral("Close")}, AlertStyle::Warning);
    return true;
}

// The box that names what a drop could not add; true when nothing is left to add.
bool tellRefused(const DropPlan& plan)
{
    if (!plan.refused.isEmpty())
        showAlert(plan.items.isEmpty() ? nothingAdded : QStringLiteral("Not everything dropped was added to the list."),
                  plan.refused.join('\n'), {QStringLiteral("Close")}, AlertStyle::Warning);
    return plan.items.isEmpty();
}
}  // namespace

void AppDelegate::dropOnAudioList(const DropContents& dropped)
{
    dropOnMediaList(dropped, audioExtensions, QStringLiteral("audio"), MediaTab::Audio);
}

void AppDelegate::dropOnVideoList(const DropContents& dropped)
{
    dropOnMediaList(dropped, videoExtensions, QStringLiteral("video"), MediaTab::Video);
}

void AppDelegate::dropOnMediaList(const DropContents& dropped, const QStringList& extensions, const QString& kindOfFiles,
                                  MediaTab tab)
{
    if (refusesDropWhileBusy() ||
        refusedWithoutFiles(dropped, QStringLiteral("%1 files, and folders that hold them,").arg(kindOfFiles)))
        return;
    const DropPlan plan = planMediaDrop(dropped.urls, extensions, kindOfFiles);
    // The box about what was refused may have let a job start meanwhile.
    if (tellRefused(plan) || refusesDropWhileBusy())
        return;
    QList<QUrl> urls;
    for (const DroppedItem& item : plan.items)
        urls << urlOfPath(item.path);
    startAddingJob(urls, tab);
}

void AppDelegate::dropOnDataList(const DropContents& dropped)
{
    if (refusesDropWhileBusy() || refusedWithoutFiles(dropped, QStringLiteral("folders and files")))
        return;
    const DropPlan plan = planDataDrop(dropped.urls);
    if (tellRefused(plan) || refusesDropWhileBusy())
        return;
    addDataItems(plan.items);
}
