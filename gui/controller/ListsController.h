#pragma once
// The three compilation tables: their models over the media and the data list, deleting,
// clearing, sorting by a column, rows moved into a new order, and playing a listed file.

#include "core/compilation/DiscKinds.h"
#include "core/compilation/TableSorting.h"

#include <QList>
#include <QObject>

#include <array>

class DataCompilation;
class DataFoldersModel;
class MainWindow;
class MediaCompilation;
class MediaFilesModel;
class QTableView;
class ThemeController;

class ListsController : public QObject {
    Q_OBJECT
public:
    ListsController(MainWindow* window, MediaCompilation& media, DataCompilation& data, const ThemeController& theme,
                    QObject* parent = nullptr);

    // Shows the records again, in the theme's text colour (a kind or a colour changed).
    void reload(MainTab tab);
    void reloadAll();
    // The selected rows of a tab's table go from its list.
    void deleteSelected(MainTab tab);
    // Clearing either media table empties what the other shows: they show the one list.
    void clear(MainTab tab);
    // A click on a column header: sort by that column; each column's direction flips.
    void sortBy(MainTab tab, int column);
    const SortDirections& sortDirections() const { return m_ascending; }
    void setSortDirections(const SortDirections& ascending) { m_ascending = ascending; }
    void setSortDirection(int column, bool ascending) { m_ascending.at(std::size_t(column)) = ascending; }
    // The row the user selected last, in the preview player.
    void playSelected(MainTab tab);

private:
    void setUpTables();
    void setUpRowMoves();
    void setUpTrackTexts();
    void moveMediaRows(QTableView* table, const QList<int>& rows, int destination);

    MainWindow* m_window;
    MediaCompilation& m_media;
    DataCompilation& m_data;
    MediaFilesModel* m_audioModel = nullptr;
    MediaFilesModel* m_videoModel = nullptr;
    DataFoldersModel* m_dataModel = nullptr;
    SortDirections m_ascending{true, false, false, false, false, false};
};
