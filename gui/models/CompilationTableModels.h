#pragma once
// The three tables show the compilations row for row: row k is record k. A model shows its
// list as it was at the last reload (a copy that shares the list's storage) and keeps no order
// of its own; it reloads after every change of its compilation. A reload tells the views only
// what changed, so a row that still shows the same record stays selected.

#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QMimeData>

#include <algorithm>
#include <functional>
#include <optional>

// A column: its identifier (which field a cell shows) and its header title.
struct TableColumn {
    const char* identifier;
    const char* title;
};
inline constexpr TableColumn mediaColumns[] = {{"key1", QT_TRANSLATE_NOOP("CompilationTableModels", "File")},
                                               {"key2", QT_TRANSLATE_NOOP("CompilationTableModels", "Duration")},
                                               {"key3", QT_TRANSLATE_NOOP("CompilationTableModels", "Size")},
                                               {"key4", QT_TRANSLATE_NOOP("CompilationTableModels", "Path")}};
inline constexpr TableColumn dataColumns[] = {{"key1", QT_TRANSLATE_NOOP("CompilationTableModels", "Folder")},
                                              {"key2", QT_TRANSLATE_NOOP("CompilationTableModels", "Size")}};
// The Audio list's track number: the row's position, 1..n, so it follows every move, sort
// and removal. It comes after the media columns in the model (their positions stay) and is
// shown first.
inline constexpr TableColumn trackColumn{"track", QT_TRANSLATE_NOOP("CompilationTableModels", "Track")};

// The role under which the header gives a column's identifier.
inline constexpr int columnIdentifierRole = Qt::UserRole + 1;

template <class Record>
class CompilationTableModel : public QAbstractTableModel {
public:
    using TextColour = std::function<QColor()>;
    CompilationTableModel(const QList<Record>& list, TextColour textColour, QObject* parent)
        : QAbstractTableModel(parent), m_list(list), m_shown(list), m_textColour(std::move(textColour))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }

    // Asks the table for its rows and cells again. Rows that show the records they showed
    // before are only redrawn, and keep their selection; records added at the end come in as
    // new rows and records gone from the end leave with their rows. When any row would show
    // another record (a sort, the list replaced), the table starts afresh with nothing
    // selected: a selection there would point at other files.
    void reload()
    {
        const qsizetype shown = m_shown.size();
        const qsizetype now = m_list.size();
        qsizetype same = 0;
        while (same < std::min(shown, now) && m_shown[same] == m_list[same])
            ++same;
        if (same < std::min(shown, now)) {
            beginResetModel();
            m_shown = m_list;
            endResetModel();
            return;
        }
        if (now > shown) {
            beginInsertRows({}, int(shown), int(now - 1));
            m_shown = m_list;
            endInsertRows();
        } else if (now < shown) {
            beginRemoveRows({}, int(now), int(shown - 1));
            m_shown = m_list;
            endRemoveRows();
        } else {
            m_shown = m_list;
        }
        if (same > 0)
            emit dataChanged(index(0, 0), index(int(same - 1), columnCount() - 1));
    }

    // Takes the rows at these positions (as the table shows them) out of the table before the
    // list loses their records, so that every view drops them from its selection and the rows
    // after them keep theirs.
    void removeShownRows(QList<int> rows)
    {
        rows.removeIf([this](int r) { return r < 0 || r >= m_shown.size(); });
        std::sort(rows.begin(), rows.end(), std::greater<>());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        // From the last row up, one run of adjacent rows at a time.
        for (qsizetype i = 0; i < rows.size();) {
            const int last = rows[i];
            int first = last;
            while (++i < rows.size() && rows[i] == first - 1)
                first = rows[i];
            beginRemoveRows({}, first, last);
            m_shown.remove(first, last - first + 1);
            endRemoveRows();
        }
    }

protected:
    // The record row shows, or nullptr for a row the table does not have.
    const Record* shownRecord(int row) const { return row >= 0 && row < m_shown.size() ? &m_shown[row] : nullptr; }
    QVariant textColour() const { return m_textColour ? QVariant(m_textColour()) : QVariant(); }

private:
    const QList<Record>& m_list;
    QList<Record> m_shown;
    TextColour m_textColour;
};

class MediaFilesModel : public CompilationTableModel<MediaFile> {
    Q_OBJECT
public:
    // numbered: the table has the track number column.
    MediaFilesModel(const MediaCompilation& files, TextColour textColour, QObject* parent, bool numbered = false)
        : CompilationTableModel(files.files(), std::move(textColour), parent), m_numbered(numbered)
    {
        connect(&files, &MediaCompilation::changed, this, &MediaFilesModel::reload);
    }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The text a cell of that column identifier shows, or nothing for another identifier.
    static std::optional<QString> cellText(const MediaFile& f, QStringView identifier);
    // The model column of the track number, or -1 when the table has none.
    int trackNumberColumn() const { return m_numbered ? int(std::size(mediaColumns)) : -1; }

    // Rows are dragged to a new place within their own table (MediaRowDrags.cpp). The model
    // keeps no order of its own: the mover moves the records in the media list, before the
    // record at destination (rowCount(): at the end), and the list's change reloads the model.
    using RowsMover = std::function<void(const QList<int>& rows, int destination)>;
    void setRowsMover(RowsMover mover) { m_rowsMover = std::move(mover); }
    static const QString rowsMimeType;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {rowsMimeType}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

private:
    // The rows a drag from this very model carries; nothing for any other drag.
    std::optional<QList<int>> draggedRows(const QMimeData* data) const;
    RowsMover m_rowsMover;
    bool m_numbered = false;
};

class DataFoldersModel : public CompilationTableModel<DataItem> {
    Q_OBJECT
public:
    DataFoldersModel(const DataCompilation& folders, TextColour textColour, QObject* parent)
        : CompilationTableModel(folders.folders(), std::move(textColour), parent)
    {
        connect(&folders, &DataCompilation::changed, this, &DataFoldersModel::reload);
    }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    static std::optional<QString> cellText(const DataItem& f, QStringView identifier);
};
