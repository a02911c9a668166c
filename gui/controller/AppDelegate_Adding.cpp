// Filling the compilations: audio and video files examined on a worker, data folders measured.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/OperationWindows.h"

#include "core/settings/Settings.h"
#include "core/compilation/DroppedItems.h"
#include "core/compilation/LeftOutFiles.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/PathBytes.h"
#include "core/compilation/SizeText.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <memory>
#include <utility>

namespace {
// One folder at a time, no type filter.
PanelRequest oneFolderPanel(const char* remembers, PanelStart start)
{
    PanelRequest panel;
    panel.remembers = remembers;
    panel.start = start;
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
    QString folder = pathOfUrl(chosen.urls.first());
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}
}  // namespace

void AppDelegate::OnActionAudioAddFiles() { addMediaFiles(audioExtensions, MediaTab::Audio); }
void AppDelegate::OnActionAudioAddFolder() { addMediaFolder(audioExtensions, MediaTab::Audio); }
void AppDelegate::OnActionVideoAddFiles() { addMediaFiles(videoExtensions, MediaTab::Video); }
void AppDelegate::OnActionVideoAddFolder() { addMediaFolder(videoExtensions, MediaTab::Video); }

void AppDelegate::addMediaFiles(const QStringList& extensions, MediaTab tab)
{
    const bool audio = tab == MediaTab::Audio;
    PanelRequest panel;
    panel.remembers = audio ? SettingsKeys::panelAudioFiles : SettingsKeys::panelVideoFiles;
    panel.start = audio ? PanelStart::Music : PanelStart::Videos;
    panel.canChooseFiles = true;
    panel.canChooseDirectories = false;
    panel.allowsMultipleSelection = true;
    panel.allowedFileTypes = extensions;
    const PanelResult chosen = runOpenPanel(panel);
    if (!chosen.ok || chosen.urls.isEmpty())
        return;
    startAddingJob(chosen.urls, tab);
}

void AppDelegate::addMediaFolder(const QStringList& extensions, MediaTab tab)
{
    const QString folder = chosenFolder(runOpenPanel(
        tab == MediaTab::Audio ? oneFolderPanel(SettingsKeys::panelAudioFolder, PanelStart::Music)
                               : oneFolderPanel(SettingsKeys::panelVideoFolder, PanelStart::Videos)));
    if (folder.isEmpty())
        return;
    const QStringList names = scanFolderForExtensions(folder, extensions);
    if (names.isEmpty())
        return;
    QList<QUrl> urls;
    for (const QString& name : names)
        urls << urlOfPath(folder == "/" ? "/" + name : folder + "/" + name);
    startAddingJob(urls, tab);
}

void AppDelegate::startAddingJob(const QList<QUrl>& items, MediaTab tab)
{
    st.windowUniqueProgress.reset(new ProgressDialog(st.window));
    QProgressBar* bar = st.windowUniqueProgress->progressBar;
    bar->setRange(0, int(items.size()));
    bar->setValue(0);
    bar->update();
    st.windowUniqueProgress->open();

    // The items are examined several at once on a pool of their own, run from the one worker
    // so that the controller's end still waits for them. Each result comes back to the main
    // thread, which takes the records in the panel's order: a result waits there until every
    // earlier item is in, and each item taken moves the bar one step. The records go onto the
    // list together once the last one is in, so that the tables change once; the files left
    // out are gathered too, for the one box at the end.
    struct Examined {
        std::optional<MediaFile> record;
        LeftOutReason why = LeftOutReason::NoDuration;
        bool in = false;
    };
    struct Arrivals {
        QList<Examined> results;
        qsizetype appended = 0;
        QList<MediaFile> records;
        QList<LeftOutFile> leftOut;
    };
    const QString ffmpeg = st.sffmpegPath;
    const auto arrivals = std::make_shared<Arrivals>();
    arrivals->results.resize(items.size());
    const auto arrived = [this, items, arrivals](qsizetype i, Examined examined) {
        Arrivals& a = *arrivals;
        const qsizetype n = a.results.size();
        examined.in = true;
        a.results[i] = std::move(examined);
        const qsizetype before = a.appended;
        while (a.appended < n && a.results[a.appended].in) {
            Examined& next = a.results[a.appended];
            if (next.record)
                a.records.append(*next.record);
            else
                a.leftOut.append({items[a.appended].fileName(), next.why});
            next.record.reset();
            ++a.appended;
            if (st.windowUniqueProgress && st.windowUniqueProgress->progressBar) {
                st.windowUniqueProgress->progressBar->setValue(int(a.appended));
                st.windowUniqueProgress->progressBar->update();
            }
        }
        if (before < n && a.appended >= n) {
            if (st.windowUniqueProgress) {
                st.windowUniqueProgress->hide();
                st.windowUniqueProgress.reset();
            }
            m_mediaList.append(std::exchange(a.records, {}));
            if (!a.leftOut.isEmpty())
                tellLeftOutFiles(a.leftOut, n - a.leftOut.size());
        }
    };
    const bool needsPicture = tab == MediaTab::Video;
    (void)QtConcurrent::run(&m_workers, [this, items, ffmpeg, needsPicture, arrived] {
        QThreadPool probes;
        probes.setMaxThreadCount(examinationsAtOnce());
        for (qsizetype i = 0; i < items.size(); ++i) {
            probes.start([this, url = items[i], ffmpeg, needsPicture, i, arrived] {
                Examined examined;
                examined.record = examineMediaFile(url, ffmpeg, &examined.why, needsPicture);
                QMetaObject::invokeMethod(
                    this, [arrived, i, examined = std::move(examined)]() mutable { arrived(i, std::move(examined)); },
                    Qt::QueuedConnection);
            });
        }
        probes.waitForDone();
    });
}

void AppDelegate::tellLeftOutFiles(const QList<LeftOutFile>& leftOut, qsizetype addedCount)
{
    const QString expected = st.sffmpegPath.isEmpty() ? resourceFolder() + "/ffmpeg" : st.sffmpegPath;
    const LeftOutNotice notice = leftOutNotice(leftOut, addedCount, expected);
    showAlert(notice.message, notice.informative, {QStringLiteral("Close")},
              notice.converterMissing ? AlertStyle::Critical : AlertStyle::Warning);
}

void AppDelegate::OnActionDataAddFolder()
{
    const QString path = chosenFolder(runOpenPanel(oneFolderPanel(SettingsKeys::panelDataFolder, PanelStart::Home)));
    if (path.isEmpty())
        return;
    addDataItems({DroppedItem{path, false}});
}
