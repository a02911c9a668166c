#pragma once
// Every open panel of the program goes through runOpenPanel, so that tests can answer it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

struct PanelRequest {
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    QStringList allowedFileTypes;  // extensions without the point; empty: any file
    QString message;               // shown as the panel's title
    QString directory;             // start folder; empty: the panel's default
};

struct PanelResult {
    bool ok = false;    // false: the user cancelled
    QList<QUrl> urls;   // in the order the panel gives them
};

PanelResult runOpenPanel(const PanelRequest& request);

using PanelHandler = std::function<PanelResult(const PanelRequest&)>;
void setPanelHandler(PanelHandler handler);
