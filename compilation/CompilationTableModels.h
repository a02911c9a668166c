#pragma once
// The three tables read the controller's lists row for row: row k is record k. The models
// keep no copy and no order of their own; the controller reloads them after every change.

#include "compilation/NodeDataFolder.h"
#include "compilation/NodeMediaFile.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>

// A column: its identifier (which field a cell shows) and its header title.
struct TableColumn {
    const char* identifier;
    const char* title;
};
inline constexpr TableColumn mediaColumns[] = {{"key1", "File"}, {"key2", "Duration"}, {"key3", "Size"}, {"key4", "Path"}};
inline constexpr TableColumn dataColumns[] = {{"key1", "Folder"}, {"key2", "Size"}};

// The role under which the header gives a column's identifier.
inline constexpr int ColumnIdentifierRole = Qt::UserRole + 1;

class CompilationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using TextColour = std::function<QColor()>;
    CompilationTableModel(TextColour textColour, QObject* parent) : QAbstractTableModel(parent), m_textColour(std::move(textColour)) {}
    // Asks the table for its rows and cells again.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
protected:
    QVariant textColour() const { return m_textColour ? QVariant(m_textColour()) : QVariant(); }
private:
    TextColour m_textColour;
};

class MediaFilesModel : public CompilationTableModel {
    Q_OBJECT
public:
    MediaFilesModel(const QList<NodeMediaFile>& files, TextColour textColour, QObject* parent)
        : CompilationTableModel(std::move(textColour), parent), m_files(files) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The text a cell of that column identifier shows, or nothing for another identifier.
    static std::optional<QString> cellText(const NodeMediaFile& f, QStringView identifier);
private:
    const QList<NodeMediaFile>& m_files;
};

class DataFoldersModel : public CompilationTableModel {
    Q_OBJECT
public:
    DataFoldersModel(const QList<NodeDataFolder>& folders, TextColour textColour, QObject* parent)
        : CompilationTableModel(std::move(textColour), parent), m_folders(folders) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    static std::optional<QString> cellText(const NodeDataFolder& f, QStringView identifier);
private:
    const QList<NodeDataFolder>& m_folders;
};
