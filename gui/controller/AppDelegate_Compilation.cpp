// The compilation tables: reloading, the gauge, deleting, clearing and sorting.

#include "gui/controller/AppDelegate.h"
#include "gui/controller/ThemeController.h"

#include "gui/theme/Appearance.h"
#include "gui/theme/ThemeOnScreen.h"
#include "gui/models/CompilationTableModels.h"
#include "core/compilation/DiscKinds.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/compilation/TableSorting.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>

QColor AppDelegate::cellTextColour() const
{
    return m_theme->cellTextColour();
}

void AppDelegate::setUpTables()
{
    auto colour = [this] { return cellTextColour(); };
    // Both media tables show the one media list; each table follows its list's changes.
    m_audioModel = new MediaFilesModel(m_mediaList, colour, this, /*numbered=*/true);
    m_videoModel = new MediaFilesModel(m_mediaList, colour, this);
    m_dataModel = new DataFoldersModel(m_dataList, colour, this);
    // The totals are the lists' own; the gauge measures them again after every change, once
    // the tables show it, and the data list is measured on the disc once it rests.
    connect(&m_mediaList, &MediaCompilation::changed, this, &AppDelegate::PaintSpaceOccupiedControl);
    connect(&m_dataList, &DataCompilation::changed, this, [this] {
        PaintSpaceOccupiedControl();
        if (!m_dataList.isEmpty())
            scheduleDataMeasurement();
    });
    const std::pair<QTableView*, QAbstractItemModel*> tables[] = {
        {st.tableviewAudioFiles, m_audioModel}, {st.tableviewVideoFiles, m_videoModel}, {st.tableviewDataFolders, m_dataModel}};
    for (const auto& [table, model] : tables) {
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
        connect(header, &QHeaderView::sectionClicked, this,
                [this, table = table](int column) { tableView_sortDescriptorsDidChange(table, column); });
    }
    for (QTableView* t : {st.tableviewAudioFiles.data(), st.tableviewVideoFiles.data()}) {
        t->setColumnWidth(1, 110);
        t->setColumnWidth(2, 100);
        t->setColumnWidth(3, 240);
    }
    // The track number is shown first, as players show it.
    QHeaderView* audioHeader = st.tableviewAudioFiles->horizontalHeader();
    audioHeader->moveSection(audioHeader->visualIndex(m_audioModel->trackNumberColumn()), 0);
    st.tableviewAudioFiles->setColumnWidth(m_audioModel->trackNumberColumn(), 56);
    st.tableviewDataFolders->setColumnWidth(1, 120);
}

void AppDelegate::refreshTableAudioFiles()
{
    m_audioModel->reload();
    PaintSpaceOccupiedControl();
}

void AppDelegate::refreshTableVideoFiles()
{
    m_videoModel->reload();
    PaintSpaceOccupiedControl();
}

void AppDelegate::refreshTableDataFolders()
{
    m_dataModel->reload();
    PaintSpaceOccupiedControl();
    // The file system's own size follows once the list rests.
    if (!m_dataList.isEmpty())
        scheduleDataMeasurement();
}

void AppDelegate::PaintSpaceOccupiedControl()
{
    const std::optional<MainTab> tab = st.tabviewMain ? mainTabAt(st.tabviewMain->currentIndex()) : std::nullopt;
    // The disc in the current drive as last read (nothing before it answered); a data list
    // measured on it is measured against the room drutil size found, which the burn checks.
    DiscInDrive disc = m_discStatusDrive == st.selectedDrive ? discInDrive(m_discStatus) : DiscInDrive{};
    if (tab == MainTab::Data && m_measuredData && m_measuredData->status == m_discStatus &&
        m_measuredData->drive == st.selectedDrive && m_measuredData->size.freeBlocks)
        disc.freeBlocks = *m_measuredData->size.freeBlocks;
    const SpaceOccupied measured =
        spaceOccupied(tab, st.audioKindCode, st.videoKindCode, st.dataKindCode, listTotals(), disc);
    CapacityGauge* gauge = st.spaceoccupiedviewControl;
    gauge->setPercentage(measured.percentage);

    // The figures the gauge measures, beside it and for assistive technology; red once the
    // list no longer fits, the same limit the burn refuses at.
    QString totals = QStringLiteral("Disc space");
    QString description;
    if (measured.kind) {
        totals = capacityTotalsText(*measured.kind, measured.total, measured.room, measured.playedSeconds);
        description = overCapacityText(*measured.kind, measured.total, measured.room)
                          .value_or(QStringLiteral("%1 % of the %2's capacity")
                                        .arg(measured.percentage)
                                        .arg(QLatin1String(measured.kind->name)));
    }
    gauge->setAccessibleName(totals);
    gauge->setAccessibleDescription(description);
    if (QLabel* label = st.labelBottomBarCapacity) {
        // Rich text carries the red, so that the label's palette stays the bottom bar's; the
        // red is the one that reads on the bar's colour, in bold.
        const QColor red = overCapacityTextColour(m_theme->shownBottomBarColour());
        label->setTextFormat(Qt::RichText);
        label->setText(measured.overCapacity()
                           ? QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                                 .arg(red.name(), totals.toHtmlEscaped())
                           : totals.toHtmlEscaped());
    }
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

void AppDelegate::OnActionAudioDelete()
{
    const QList<int> rows = selectedRows(st.tableviewAudioFiles);
    m_audioModel->removeShownRows(rows);
    m_mediaList.removeRows(rows);
}

void AppDelegate::OnActionVideoDelete()
{
    const QList<int> rows = selectedRows(st.tableviewVideoFiles);
    m_videoModel->removeShownRows(rows);
    m_mediaList.removeRows(rows);
}

void AppDelegate::OnActionDataDelete()
{
    const QList<int> rows = selectedRows(st.tableviewDataFolders);
    m_dataModel->removeShownRows(rows);
    m_dataList.removeRows(rows);
}

// Clearing either media table empties what the other shows: they show the one list.
void AppDelegate::OnActionAudioClear() { m_mediaList.clear(); }
void AppDelegate::OnActionVideoClear() { m_mediaList.clear(); }
void AppDelegate::OnActionDataClear() { m_dataList.clear(); }

void AppDelegate::tableView_sortDescriptorsDidChange(QTableView* table, int column)
{
    // The track number is the list's own order: there is nothing to sort by.
    if (table == st.tableviewAudioFiles && column == m_audioModel->trackNumberColumn())
        return;
    SortDirections flags{st.col1Ascending, st.col2Ascending, st.col3Ascending, st.col4Ascending};
    // The rows are about to show other records: the old selection would point at the wrong files.
    if (table == st.tableviewAudioFiles || table == st.tableviewVideoFiles) {
        table->clearSelection();
        m_mediaList.sort(column, flags);
    } else if (table == st.tableviewDataFolders) {
        table->clearSelection();
        m_dataList.sort(column, flags);
    } else {
        return;
    }
    st.col1Ascending = flags[0];
    st.col2Ascending = flags[1];
    st.col3Ascending = flags[2];
    st.col4Ascending = flags[3];
}
