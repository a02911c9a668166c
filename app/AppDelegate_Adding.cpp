// Filling the compilations: audio and video files examined on a worker, data folders measured.

#include "app/AppDelegate.h"

#include "compilation/DroppedItems.h"
#include "compilation/LeftOutFiles.h"
#include "compilation/MediaFiles.h"
#include "compilation/SizeText.h"
#include "tools/ResourcePaths.h"
#include "ui/Alert.h"
#include "ui/Panel.h"

#include <QtConcurrent>

#include <memory>

namespace {
// One folder at a time, no type filter.
PanelRequest oneFolderPanel()
{
    PanelRequest panel;
    panel.canChooseFiles = false;
    panel.canChooseDirectories = true;
    panel.allowsMultipleSelection = false;
    return panel;
}

// The chosen folder's path without a trailing separator; empty when the panel was cancelled.
QString chosenFolder(const PanelResult& chosen)
{
    if (!chosen.ok || chosen.urls.isEmpty())
        return {};
    // Trailing slashes go so that callers can append "/" and a name. "/music//" becomes "/music",
    // while the size test keeps the root "/" from shrinking to nothing.
    QString folder = chosen.urls.first().toLocalFile();
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}
}  // namespace

// Audio and video differ only in the extension list and the table refreshed at the end; the
// records of both are appended to the one arrayMediaFiles.
void AppDelegate::OnActionAudioAddFiles() { addMediaFiles(audioExtensions, &AppDelegate::refreshTableAudioFiles); }
void AppDelegate::OnActionAudioAddFolder() { addMediaFolder(audioExtensions, &AppDelegate::refreshTableAudioFiles); }
void AppDelegate::OnActionVideoAddFiles() { addMediaFiles(videoExtensions, &AppDelegate::refreshTableVideoFiles); }
void AppDelegate::OnActionVideoAddFolder() { addMediaFolder(videoExtensions, &AppDelegate::refreshTableVideoFiles); }

// Returns as soon as the worker is started; refresh is handed along and runs once, after the last
// file has been dealt with.
void AppDelegate::addMediaFiles(const QStringList& extensions, void (AppDelegate::*refresh)())
{
    PanelRequest panel;
    panel.canChooseFiles = true;
    panel.canChooseDirectories = false;
    panel.allowsMultipleSelection = true;
    panel.allowedFileTypes = extensions;
    const PanelResult chosen = runOpenPanel(panel);
    if (!chosen.ok || chosen.urls.isEmpty())
        return;
    startAddingJob(chosen.urls, refresh);
}

void AppDelegate::addMediaFolder(const QStringList& extensions, void (AppDelegate::*refresh)())
{
    const QString folder = chosenFolder(runOpenPanel(oneFolderPanel()));
    if (folder.isEmpty())
        return;
    const QStringList names = scanFolderForExtensions(folder, extensions);
    if (names.isEmpty())
        return;
    QList<QUrl> urls;
    // The scan gives names relative to the folder. For the root a plain join would give "//a.mp3",
    // so that case adds the name straight after the single slash.
    for (const QString& name : names)
        urls << QUrl::fromLocalFile(folder == "/" ? "/" + name : folder + "/" + name);
    startAddingJob(urls, refresh);
}

// Items must not be empty: the sheet opened here is taken down only by the step of the last item,
// so an empty list would leave it up. Both callers return early in that case.
void AppDelegate::startAddingJob(const QList<QUrl>& items, void (AppDelegate::*refresh)())
{
    st.windowUniqueProgress.reset(new Window_Unique_Progress(st.window));
    QProgressBar* bar = st.windowUniqueProgress->progressBar;
    bar->setRange(0, int(items.size()));
    bar->setValue(0);
    bar->update();
    st.windowUniqueProgress->open();

    // One worker examines the items strictly one after another; each result is appended on
    // the main thread, in the step that also moves the bar, so no list is touched off it.
    // The files left out are gathered there too, for the one box at the end.
    const QString ffmpeg = st.sffmpegPath;
    // Shared because this function returns while the worker and its queued steps still need the
    // list; the last of them to finish frees it.
    const auto leftOut = std::make_shared<QList<LeftOutFile>>();
    (void)QtConcurrent::run(&m_workers, [this, items, ffmpeg, refresh, leftOut] {
        const qsizetype n = items.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Set anew for each item, so one file's reason cannot carry over to the next.
            LeftOutReason why = LeftOutReason::NoDuration;
            std::optional<NodeMediaFile> record = examineMediaFile(items[i], ffmpeg, &why);
            // Queued calls run on the main thread in the order they were posted, so the records
            // keep the order of the items.
            QMetaObject::invokeMethod(this, [this, record = std::move(record), why, name = items[i].fileName(), i, n,
                                             refresh, leftOut] {
                if (record)
                    st.arrayMediaFiles.append(*record);
                else
                    leftOut->append({name, why});
                if (st.windowUniqueProgress && st.windowUniqueProgress->progressBar) {
                    st.windowUniqueProgress->progressBar->setValue(int(i + 1));
                    st.windowUniqueProgress->progressBar->update();
                }
                // True for the last item only: with n = 3, at i = 2. The sheet comes down and the
                // table is refreshed before the message box, which holds this step until it is
                // closed.
                if (i + 1 >= n) {
                    if (st.windowUniqueProgress) {
                        st.windowUniqueProgress->hide();
                        st.windowUniqueProgress.reset();
                    }
                    (this->*refresh)();
                    // Added and left out make up n: 5 items with 2 left out report 3 added.
                    if (!leftOut->isEmpty())
                        tellLeftOutFiles(*leftOut, n - leftOut->size());
                }
            }, Qt::QueuedConnection);
        }
    });
}

void AppDelegate::tellLeftOutFiles(const QList<LeftOutFile>& leftOut, qsizetype addedCount)
{
    // With no converter path set, the notice is given the place under the resource folder instead
    // of an empty path.
    const QString expected = st.sffmpegPath.isEmpty() ? resourceFolder() + "/ffmpeg" : st.sffmpegPath;
    const LeftOutNotice notice = leftOutNotice(leftOut, addedCount, expected);
    showAlert(notice.message, notice.informative, {QStringLiteral("Close")},
              notice.converterMissing ? AlertStyle::Critical : AlertStyle::Warning);
}

void AppDelegate::OnActionDataAddFolder()
{
    const QString path = chosenFolder(runOpenPanel(oneFolderPanel()));
    if (path.isEmpty())
        return;
    // The false marks the item as a folder, not a file. It is measured on the worker, so the list
    // grows only after this returns.
    addDataItems({DroppedItem{path, false}});
}
