#pragma once
// What a drop from a file manager adds to a list, and what it refuses and why. The drop's
// items are taken in their order; a folder dropped on the Audio or Video list stands for the
// files of the list's kinds directly inside it, as Add Folder lists them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct DroppedItem {
    QString path;         // absolute, without a trailing separator
    bool isFile = false;  // else a folder
};

struct DropPlan {
    QList<DroppedItem> items;  // what is added, in order
    QStringList refused;       // one line for each refused item: what it is and why
};

// For the Audio or Video list: files whose extension (in either case) is one of extensions,
// and the matching files of dropped folders. kindOfFiles names them in refusals ("audio").
DropPlan planMediaDrop(const QList<QUrl>& urls, const QStringList& extensions, const QString& kindOfFiles);

// For the Data list: folders and single files, each as one listed item.
DropPlan planDataDrop(const QList<QUrl>& urls);

// What a drop that carried no file at all held, for its refusal ("text", "a picture").
QString droppedContentsWithoutFiles(bool hasText, bool hasImage, bool hasHtml);
