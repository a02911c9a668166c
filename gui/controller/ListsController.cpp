// The compilation tables: their models, deleting, clearing, sorting, moved rows and preview.

#include "gui/controller/ListsController.h"

#include "gui/controller/ThemeController.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/models/CompilationTableModels.h"
#include "gui/player/PreviewPlayer.h"
#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

ListsController::ListsController(MainWindow* window, MediaCompilation& media, DataCompilation& data,
                                 const ThemeController& theme, QObject* parent)
    : QObject(parent), m_window(window), m_media(media), m_data(data)
{
    auto colour = [&theme] { return theme.cellTextColour(); };
    // Both media tables show the one media list; each table follows its list's changes.
    m_audioModel = new MediaFilesModel(m_media, colour, this, /*numbered=*/true);
    m_videoModel = new MediaFilesModel(m_media, colour, this);
    m_dataModel = new DataFoldersModel(m_data, colour, this);
    setUpTables();
    setUpRowMoves();
    connect(window, &MainWindow::deleteRequested, this, &ListsController::deleteSelected);
    connect(window, &MainWindow::clearRequested, this, &ListsController::clear);
    connect(window, &MainWindow::playRequested, this, &ListsController::playSelected);
    setUpTrackTexts();
}

void ListsController::setUpTrackTexts()
{
    // The titles and artists are the session's: the files' tags are never written, and nothing
    // goes into the settings.
    m_audioModel->setTextEditor([this](int row, int column, const QString& text) {
        if (column == m_audioModel->titleColumn())
            m_media.setTrackTitle(row, text);
        else if (column == m_audioModel->artistColumn())
            m_media.setTrackArtist(row, text);
    });
    // Double-click, F2 or typing on a title or artist edits it; Enter keeps, Escape drops it.
    m_window->audioTable()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed);
    connect(m_window, &MainWindow::albumTitleEdited, &m_media, &MediaCompilation::setAlbumTitle);
    connect(m_window, &MainWindow::albumPerformerEdited, &m_media, &MediaCompilation::setAlbumPerformer);
    // An album text the user has not changed follows the files' tags as they come and go.
    const auto show = [this] { m_window->setAlbumText(m_media.albumTitle(), m_media.albumPerformer()); };
    connect(&m_media, &MediaCompilation::changed, this, show);
    show();
}

void ListsController::setUpTables()
{
    const std::pair<MainTab, QAbstractItemModel*> tables[] = {
        {MainTab::Audio, m_audioModel}, {MainTab::Video, m_videoModel}, {MainTab::Data, m_dataModel}};
    for (const auto& [tab, model] : tables) {
        QTableView* table = m_window->table(tab);
        table->setModel(model);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A long name stays on its row's one line, cut in the middle so that its end (the
        // extension, the last folder) still shows.
        table->setWordWrap(false);
        table->setTextElideMode(Qt::ElideMiddle);
        QHeaderView* header = table->horizontalHeader();
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Interactive);
        // The name column takes the room the others leave.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        connect(header, &QHeaderView::sectionClicked, this, [this, tab = tab](int column) { sortBy(tab, column); });
    }
    for (QTableView* t : {m_window->audioTable(), m_window->videoTable()}) {
        t->setColumnWidth(1, 110);
        t->setColumnWidth(2, 100);
        t->setColumnWidth(3, 240);
    }
    // The track number is shown first, as players show it, and the title and artist after the
    // file's name.
    QHeaderView* audioHeader = m_window->audioTable()->horizontalHeader();
    audioHeader->moveSection(audioHeader->visualIndex(m_audioModel->trackNumberColumn()), 0);
    audioHeader->moveSection(audioHeader->visualIndex(m_audioModel->titleColumn()), 2);
    audioHeader->moveSection(audioHeader->visualIndex(m_audioModel->artistColumn()), 3);
    m_window->audioTable()->setColumnWidth(m_audioModel->trackNumberColumn(), 56);
    // With the title and the artist beside it the file's name keeps its room: the length
    // ("3:05"), the size and the path take less.
    QTableView* audio = m_window->audioTable();
    audio->setColumnWidth(1, 70);
    audio->setColumnWidth(2, 90);
    audio->setColumnWidth(3, 160);
    audio->setColumnWidth(m_audioModel->titleColumn(), 150);
    audio->setColumnWidth(m_audioModel->artistColumn(), 120);
    m_window->dataTable()->setColumnWidth(1, 120);
}

void ListsController::setUpRowMoves()
{
    const std::pair<QTableView*, MediaFilesModel*> mediaTables[] = {{m_window->audioTable(), m_audioModel},
                                                                    {m_window->videoTable(), m_videoModel}};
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
    m_window->dataTable()->setDragDropMode(QAbstractItemView::DropOnly);
}

void ListsController::moveMediaRows(QTableView* table, const QList<int>& rows, int destination)
{
    // The jobs take the list as it stands: its order is the disc's track order.
    const int first = m_media.moveRows(rows, destination);
    if (first < 0)
        return;
    // The moved rows stay selected where they now are.
    QItemSelectionModel* selection = table->selectionModel();
    QAbstractItemModel* model = table->model();
    selection->clearSelection();
    selection->select(
        QItemSelection(model->index(first, 0), model->index(first + int(rows.size()) - 1, model->columnCount() - 1)),
        QItemSelectionModel::Select);
}

void ListsController::reload(MainTab tab)
{
    switch (tab) {
    case MainTab::Audio: m_audioModel->reload(); break;
    case MainTab::Video: m_videoModel->reload(); break;
    case MainTab::Data: m_dataModel->reload(); break;
    case MainTab::Image:
    case MainTab::Tools: break;
    }
}

void ListsController::reloadAll()
{
    reload(MainTab::Video);
    reload(MainTab::Audio);
    reload(MainTab::Data);
}

namespace {
QList<int> selectedRows(QTableView* table)
{
    QList<int> rows;
    const int n = table->model()->rowCount();
    for (int r = 0; r < n; ++r)
        if (table->selectionModel()->isRowSelected(r, {}))
            rows << r;
    return rows;
}
}  // namespace

void ListsController::deleteSelected(MainTab tab)
{
    QTableView* table = m_window->table(tab);
    if (!table)
        return;
    const QList<int> rows = selectedRows(table);
    switch (tab) {
    case MainTab::Audio: m_audioModel->removeShownRows(rows); break;
    case MainTab::Video: m_videoModel->removeShownRows(rows); break;
    case MainTab::Data: m_dataModel->removeShownRows(rows); break;
    case MainTab::Image:
    case MainTab::Tools: return;
    }
    if (tab == MainTab::Data)
        m_data.removeRows(rows);
    else
        m_media.removeRows(rows);
}

void ListsController::clear(MainTab tab)
{
    if (tab == MainTab::Data)
        m_data.clear();
    else if (tab == MainTab::Audio || tab == MainTab::Video)
        m_media.clear();
}

void ListsController::sortBy(MainTab tab, int column)
{
    // The track number is the list's own order: there is nothing to sort by.
    if (tab == MainTab::Audio && column == m_audioModel->trackNumberColumn())
        return;
    QTableView* table = m_window->table(tab);
    if (!table)
        return;
    // The rows are about to show other records: the old selection would point at the wrong files.
    table->clearSelection();
    if (tab == MainTab::Data)
        m_data.sort(column, m_ascending);
    else
        m_media.sort(column, m_ascending);
}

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
}  // namespace

void ListsController::playSelected(MainTab tab)
{
    QTableView* table = tab == MainTab::Audio || tab == MainTab::Video ? m_window->table(tab) : nullptr;
    // The rows are counted by asking each whether it is selected.
    int selectedCount = 0;
    const int rows = table && table->model() ? table->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r)
        if (table->selectionModel()->isRowSelected(r, {}))
            ++selectedCount;
    const int row = selectedCount > 0 ? lastSelectedRow(table) : -1;
    if (rows == 0 || selectedCount == 0 || row < 0 || row >= m_media.size()) {
        showAlert(tr("There is no file selected."), tr("There is no file selected."), {QStringLiteral("Close")},
                  AlertStyle::Warning);
        return;
    }
    // Held through a weak pointer: should the main window go during the modal run, it takes the
    // player with it.
    QPointer<PreviewPlayer> document = new PreviewPlayer(m_window);
    document->setFileUrl(m_media.at(row).fileUrl);
    document->loadWindow();
    document->exec();  // application-modal; returns once the window has closed
    delete document.data();
}
