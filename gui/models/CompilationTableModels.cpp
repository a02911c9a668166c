/*
 * Answers what a view asks of the two table models: column counts, cell values, header titles and
 * edits. For a cell, data() takes the record shown in that row, turns the column into an
 * identifier, lets cellText() pick the text for it and passes that through shownText() for the
 * role. Headers draw on the same column arrays as the cells, so a column's title and content stay
 * paired. Nothing is stored here: an edit goes out through a callback.
 */
#include "gui/models/CompilationTableModels.h"

#include "core/compilation/DiscKinds.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {
// N comes from the array itself, so the bounds check follows a table that gains or loses columns.
// Titles are translated on each call, under the context they were marked with.
template <size_t N>
QVariant header(const TableColumn (&columns)[N], int section, Qt::Orientation orientation, int role)
{
    // Negative sections must be refused before the cast to size_t, which would turn -1 into a huge
    // number.
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= N)
        return {};
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("CompilationTableModels", columns[section].title);
    if (role == columnIdentifierRole)
        return QString::fromLatin1(columns[section].identifier);
    return {};
}
// Sizes, lengths and paths read left to right whatever the window's direction: in a
// right-to-left window the cell would otherwise show "MB 3.07" and "tmp/Photos/". Marks at both
// ends make the whole text one left-to-right run.
QVariant shownText(const std::optional<QString>& text, int role, bool leftToRight)
{
    if (!text)
        return {};
    // The marks are real characters in the string, so only the displayed text gets them; tooltips
    // and editors receive it bare.
    if (role != Qt::DisplayRole || !leftToRight || !QGuiApplication::isRightToLeft())
        return *text;
    const QChar mark(0x200E);  // LEFT-TO-RIGHT MARK
    return mark + *text + mark;
}
}  // namespace

// Works without a model, from the record alone. A length of 185900 ms is cut to 185 s, and a
// negative one counts as 0.
std::optional<QString> MediaFilesModel::cellText(const MediaFile& f, QStringView id)
{
    if (id == u"key1")
        return f.fileName;
    // The length as the gauge's totals show it ("3:05"), of the whole milliseconds.
    if (id == u"key2")
        return playingTimeText(quint64(std::max<qint64>(0, f.durationMilliseconds)) / 1000);
    if (id == u"key3")
        return f.shownSize;
    if (id == u"key4")
        return f.folderPath;
    if (id == u"title")
        return trackTitleOf(f);
    if (id == u"artist")
        return trackArtistOf(f);
    return std::nullopt;
}

int MediaFilesModel::columnCount(const QModelIndex& parent) const
{
    // A table's cells have no children, hence 0 under a valid parent. The track number is the last
    // column, so its position plus one is the count.
    return parent.isValid() ? 0 : m_numbered ? trackNumberColumn() + 1 : int(std::size(mediaColumns));
}

namespace {
// Media columns come first, then the track texts: with four media columns, column 4 gives entry 0
// of trackTextColumns.
const char* mediaColumnIdentifier(int column)
{
    const int media = int(std::size(mediaColumns));
    if (column >= 0 && column < media)
        return mediaColumns[column].identifier;
    if (column >= media && column < media + int(std::size(trackTextColumns)))
        return trackTextColumns[column - media].identifier;
    return nullptr;
}
}  // namespace

bool MediaFilesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The last test refuses column -1 even if titleColumn() or artistColumn() should return -1.
    if (role != Qt::EditRole || !shownRecord(index.row()) || !m_textEditor ||
        (index.column() != titleColumn() && index.column() != artistColumn()) || index.column() < 0)
        return false;
    // The editor's text is one line, as a title is.
    m_textEditor(index.row(), index.column(), value.toString().simplified());
    // True means the text was handed on; no dataChanged is emitted here.
    return true;
}

QVariant MediaFilesModel::data(const QModelIndex& index, int role) const
{
    const MediaFile* record = index.isValid() ? shownRecord(index.row()) : nullptr;
    if (!record || index.column() >= columnCount())
        return {};
    // Must come before the identifier lookup, which does not know the number column. Without
    // numbering this compares with -1, which no valid index has.
    if (index.column() == trackNumberColumn()) {
        if (role == Qt::DisplayRole)
            return index.row() + 1;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        if (role == Qt::ForegroundRole)
            return textColour();
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::EditRole) {
        const char* identifier = mediaColumnIdentifier(index.column());
        if (!identifier)
            return {};
        const QLatin1String id(identifier);
        // Names and titles keep their own direction; the editor gets the text as it is.
        const bool leftToRight =
            id != QLatin1String("key1") && id != QLatin1String("title") && id != QLatin1String("artist");
        // The temporary QString lives until the call ends, long enough for the view cellText()
        // takes of it.
        return shownText(cellText(*record, QString(id)), role, leftToRight);
    }
    if (role == Qt::ForegroundRole)
        return textColour();
    return {};
}

QVariant MediaFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && m_numbered && section >= titleColumn() && section <= artistColumn()) {
        // The subtraction relies on the title and artist columns standing in the order of
        // trackTextColumns.
        const TableColumn& column = trackTextColumns[section - titleColumn()];
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("CompilationTableModels", column.title);
        if (role == columnIdentifierRole)
            return QString::fromLatin1(column.identifier);
        return {};
    }
    if (orientation == Qt::Horizontal && section == trackNumberColumn()) {
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("CompilationTableModels", trackColumn.title);
        if (role == columnIdentifierRole)
            return QString::fromLatin1(trackColumn.identifier);
        return {};
    }
    return header(mediaColumns, section, orientation, role);
}

std::optional<QString> DataFoldersModel::cellText(const DataItem& f, QStringView id)
{
    if (id == u"key1")
        return f.path;
    if (id == u"key2")
        return f.shownSize;
    return std::nullopt;
}

int DataFoldersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(dataColumns));
}

QVariant DataFoldersModel::data(const QModelIndex& index, int role) const
{
    const DataItem* record = index.isValid() ? shownRecord(index.row()) : nullptr;
    // Also keeps the index into dataColumns below within its bounds.
    if (!record || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // Both columns, a path and a size, read left to right, so the flag is constant.
        return shownText(cellText(*record, QString::fromLatin1(dataColumns[index.column()].identifier)), role, true);
    }
    if (role == Qt::ForegroundRole)
        return textColour();
    return {};
}

QVariant DataFoldersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return header(dataColumns, section, orientation, role);
}
