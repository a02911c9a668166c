/*
 * Finds the documents folder, joins paths, and empties a folder while keeping the folder itself.
 * Emptying lists a folder in full, then removes its entries depth first, since a directory must be
 * empty to go. Failures are logged as warnings and the remaining entries are still tried.
 */
#include "app/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

QString documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

QString appendPathComponent(const QString& base, const QString& component)
{
    QString b = base;
    // Stopping at one character keeps the root: "/" and "x" give "/x", while "/tmp//" and "/x/"
    // give "/tmp/x".
    while (b.size() > 1 && b.endsWith('/'))
        b.chop(1);
    QString c = component;
    while (c.startsWith('/'))
        c.remove(0, 1);
    while (c.endsWith('/'))
        c.chop(1);
    if (c.isEmpty())
        return b;
    return b.endsWith('/') ? b + c : b + '/' + c;
}

bool entryExists(const QString& path) { return QFileInfo::exists(path); }

namespace {

void logOops(const fs::path& p, const std::error_code& ec)
{
    qWarning().noquote() << QStringLiteral("oops: %1: %2")
                                .arg(QString::fromStdString(p.string()), QString::fromStdString(ec.message()));
}

// The entries of one folder, read before any of them is removed.
std::vector<fs::path> listFolder(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    // After an error the entries read so far are still returned.
    if (ec)
        logOops(folder, ec);
    return entries;
}

// Removes one entry with everything below it; links are removed, never followed.
void removeEntry(const fs::path& p)
{
    std::error_code ec;
    // Describes a link itself, so a link to a directory is not descended into.
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec) {
        logOops(p, ec);
        return;
    }
    if (fs::is_directory(st)) {
        for (const fs::path& child : listFolder(p))
            removeEntry(child);
    }
    // An entry already gone returns false without an error and is not logged.
    if (!fs::remove(p, ec) && ec)
        logOops(p, ec);
}

}  // namespace

void RemoveAllContentInFolder(const QString& folder)
{
    const fs::path root(folder.toStdString());
    std::error_code ec;
    // This test follows links, so a root that links to a directory is emptied too.
    if (!fs::is_directory(root, ec))
        return;
    for (const fs::path& p : listFolder(root))
        removeEntry(p);
}
