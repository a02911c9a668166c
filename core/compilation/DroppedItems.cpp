/*
 * Sorts the URLs of a drop into items to list and lines that say why something was refused. Both
 * planners take the URLs in order, turn each into a path, look up its state and pass the two
 * through a common refusal test. They differ in what follows: the media planner opens folders and
 * filters by extension, the data planner lists a folder as one item. One bad URL does not stop the
 * others.
 */
#include "core/compilation/DroppedItems.h"

#include "core/compilation/MediaFiles.h"

#include "core/compilation/PathBytes.h"

#include <QCoreApplication>

namespace {
// Trailing separators go, so "/music/" becomes "/music" and nameOf finds a last part. The size
// test keeps the root as "/" instead of emptying it.
QString cleanPath(const QUrl& url)
{
    QString path = pathOfUrl(url);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// The kind of files a media list takes ("audio", "video"), as the window words it.
QString kindWord(const QString& kindOfFiles)
{
    if (kindOfFiles == QLatin1String("audio"))
        return QCoreApplication::translate("DroppedItems", "audio");
    if (kindOfFiles == QLatin1String("video"))
        return QCoreApplication::translate("DroppedItems", "video");
    return kindOfFiles;
}

// The root has nothing after its last separator, so the whole path stands in for the name and a
// message never has a blank there.
QString nameOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    return name.isEmpty() ? path : name;
}

// A refusal common to both lists, or nothing when the item is a file or folder here.
QString refusalOf(const QUrl& url, const QString& path, const PathState& state)
{
    // Tested first, because the state was looked up from the path alone and says nothing about a
    // URL that is not local.
    if (!url.isLocalFile())
        return QCoreApplication::translate("DroppedItems", "%1 is not a file on this computer.")
            .arg(url.toDisplayString());
    if (!state.exists)
        return QCoreApplication::translate("DroppedItems", "%1 does not exist.").arg(nameOf(path));
    if (!state.isFolder && !state.isFile)
        return QCoreApplication::translate("DroppedItems", "%1 is neither a file nor a folder.").arg(nameOf(path));
    // An empty string means accepted; the planners test for just that.
    return {};
}
}  // namespace

DropPlan planMediaDrop(const QList<QUrl>& urls, const QStringList& extensions, const QString& kindOfFiles)
{
    DropPlan plan;
    for (const QUrl& url : urls) {
        const QString path = cleanPath(url);
        const PathState state = pathState(path);
        if (const QString why = refusalOf(url, path, state); !why.isEmpty()) {
            plan.refused << why;
        } else if (state.isFolder) {
            // The scan gives names to be joined to the folder's path. A folder without a match is
            // refused, so the drop does not end without a word.
            const QStringList names = scanFolderForExtensions(path, extensions);
            if (names.isEmpty())
                plan.refused << QCoreApplication::translate("DroppedItems",
                                                            "The folder %1 holds none of the %2 files the list takes.")
                                    .arg(nameOf(path), kindWord(kindOfFiles));
            // Under the root the separator is already there: "/" and "a.mp3" give "/a.mp3", not
            // "//a.mp3".
            for (const QString& name : names)
                plan.items << DroppedItem{path == "/" ? "/" + name : path + "/" + name, true};
        } else if (!extensions.contains(extensionOfName(nameOf(path)), Qt::CaseInsensitive)) {
            plan.refused << QCoreApplication::translate("DroppedItems",
                                                        "%1 is not one of the %2 files the list takes (%3).")
                                .arg(nameOf(path), kindWord(kindOfFiles), extensions.join(", "));
        } else {
            plan.items << DroppedItem{path, true};
        }
    }
    return plan;
}

DropPlan planDataDrop(const QList<QUrl>& urls)
{
    DropPlan plan;
    for (const QUrl& url : urls) {
        const QString path = cleanPath(url);
        const PathState state = pathState(path);
        // What gets past refusalOf is a file or a folder, so not being a folder is enough to mark
        // a file.
        if (const QString why = refusalOf(url, path, state); !why.isEmpty())
            plan.refused << why;
        else
            plan.items << DroppedItem{path, !state.isFolder};
    }
    return plan;
}

// A drop can offer several forms at once, so the order decides: one with both HTML and text is
// called part of a web page.
QString droppedContentsWithoutFiles(bool hasText, bool hasImage, bool hasHtml)
{
    if (hasImage)
        return QCoreApplication::translate("DroppedItems", "a picture");
    if (hasHtml)
        return QCoreApplication::translate("DroppedItems", "part of a web page");
    if (hasText)
        return QCoreApplication::translate("DroppedItems", "text");
    return QCoreApplication::translate("DroppedItems", "data of another kind");
}
