#pragma once
// Every open panel of the program goes through runOpenPanel, so that tests can answer it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Where a panel opens the first time, before it remembers a folder of its own.
enum class PanelStart { Home, Music, Videos, Documents };

struct PanelRequest {
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    QStringList allowedFileTypes;  // extensions without the point; empty: any file
    QString message;               // shown as the panel's title
    // The panel's own settings key: it opens where it was left last time, or at `start` the
    // first time (and when that folder is gone). The handler sees the folder chosen here.
    const char* remembers = nullptr;
    PanelStart start = PanelStart::Home;
    QString directory;  // set by runOpenPanel: the folder it opens in
};

struct PanelResult {
    bool ok = false;   // false: the user cancelled
    QList<QUrl> urls;  // in the order the panel gives them
};

PanelResult runOpenPanel(const PanelRequest& request);

using PanelHandler = std::function<PanelResult(const PanelRequest&)>;
void setPanelHandler(PanelHandler handler);
