// Dragging rows of the Audio and Video tables into a new order.

#include "gui/models/CompilationTableModels.h"

#include <QCoreApplication>

const QString MediaFilesModel::rowsMimeType = QStringLiteral("application/x-tarnovix-list-rows");

namespace {
// A drag names the process and the model it came from, so that rows of one table never land
// in another one, nor in another running copy of the program.
QByteArray originOf(const MediaFilesModel* model)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(model), 16);
}
}  // namespace

Qt::ItemFlags MediaFilesModel::flags(const QModelIndex& index) const
{
    // Rows are dragged; drops land between rows (or after the last), never onto one.
    // The title and artist cells are edited in place.
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return base | Qt::ItemIsDropEnabled;
    const bool text =
        m_textEditor && index.column() >= 0 && (index.column() == titleColumn() || index.column() == artistColumn());
    return base | Qt::ItemIsDragEnabled | (text ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QMimeData* MediaFilesModel::mimeData(const QModelIndexList& indexes) const
{
    QList<int> rows;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && !rows.contains(i.row()))
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    QByteArray payload = originOf(this);
    for (int r : rows)
        payload += ' ' + QByteArray::number(r);
    auto* data = new QMimeData;
    data->setData(rowsMimeType, payload);
    return data;
}

std::optional<QList<int>> MediaFilesModel::draggedRows(const QMimeData* data) const
{
    if (!data || !data->hasFormat(rowsMimeType))
        return std::nullopt;
    const QList<QByteArray> words = data->data(rowsMimeType).split(' ');
    if (words.isEmpty() || words.first() != originOf(this))
        return std::nullopt;
    QList<int> rows;
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool ok = false;
        const int r = words[i].toInt(&ok);
        if (!ok || r < 0 || r >= rowCount())
            return std::nullopt;
        rows << r;
    }
    return rows;
}

bool MediaFilesModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int, const QModelIndex&) const
{
    return action == Qt::MoveAction && draggedRows(data).has_value();
}

bool MediaFilesModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                   const QModelIndex& parent)
{
    const std::optional<QList<int>> rows = draggedRows(data);
    if (action != Qt::MoveAction || !rows || rows->isEmpty() || !m_rowsMover)
        return false;
    // Between two rows the view gives the row below; onto a row, that row; past the last, -1.
    const int destination = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    m_rowsMover(*rows, destination);
    return true;
}

bool MediaFilesModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                               const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0 ||
        sourceRow + count > rowCount() || !m_rowsMover)
        return false;
    QList<int> rows;
    for (int r = sourceRow; r < sourceRow + count; ++r)
        rows << r;
    m_rowsMover(rows, destinationChild);
    return true;
}
