// Filling the compilations: audio and video files examined on a worker, data items measured,
// from the Add commands' panels, drops from a file manager and the items given at start.

#include "gui/controller/AddingController.h"

#include "gui/controller/Session.h"
#include "gui/controller/TabsController.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/Panel.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/ListDropFilter.h"

#include <QCoreApplication>
#include <QTableView>
#include "core/compilation/DataCompilation.h"
#include "core/compilation/DroppedItems.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/ImageFiles.h"
#include "core/compilation/LeftOutFiles.h"
#include "core/compilation/MediaCompilation.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/OpenedItems.h"
#include "core/compilation/PathBytes.h"
#include "core/compilation/SizeText.h"
#include "core/settings/Settings.h"
#include "core/tools/ResourcePaths.h"

#include <QDir>
#include <QtConcurrent>

#include <atomic>
#include <memory>
#include <utility>

AddingController::AddingController(MainWindow* window, const Session& session, MediaCompilation& media,
                                   DataCompilation& data, TabsController& tabs, QObject* parent)
    : QObject(parent), m_window(window), m_session(session), m_media(media), m_data(data), m_tabs(tabs)
{
    // One job of adding at a time, its items one after another.
    m_workers.setMaxThreadCount(1);
    for (MainTab tab : {MainTab::Audio, MainTab::Video, MainTab::Data})
        new ListDropFilter(window->table(tab), [this, tab](const DropContents& c) { dropOn(tab, c); });
    connect(window, &MainWindow::addFilesRequested, this, &AddingController::addFiles);
    connect(window, &MainWindow::addFolderRequested, this, &AddingController::addFolder);
}

AddingController::~AddingController()
{
    // A worker still examining files or measuring folders posts to this object: let it finish first.
    m_workers.waitForDone();
}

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

void AddingController::addFiles(MainTab tab)
{
    if (tab == MainTab::Data) {
        addDataFiles();
        return;
    }
    const bool audio = tab == MainTab::Audio;
    const QStringList& extensions = audio ? audioExtensions : videoExtensions;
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
    addMediaFiles(chosen.urls, tab);
}

void AddingController::addFolder(MainTab tab)
{
    if (tab == MainTab::Data) {
        addDataFolder();
        return;
    }
    const QStringList& extensions = tab == MainTab::Audio ? audioExtensions : videoExtensions;
    const QString folder = chosenFolder(
        runOpenPanel(tab == MainTab::Audio ? oneFolderPanel(SettingsKeys::panelAudioFolder, PanelStart::Music)
                                           : oneFolderPanel(SettingsKeys::panelVideoFolder, PanelStart::Videos)));
    if (folder.isEmpty())
        return;
    const QStringList names = scanFolderForExtensions(folder, extensions);
    if (names.isEmpty())
        return;
    QList<QUrl> urls;
    for (const QString& name : names)
        urls << urlOfPath(folder == "/" ? "/" + name : folder + "/" + name);
    addMediaFiles(urls, tab);
}

void AddingController::addMediaFiles(const QList<QUrl>& items, MainTab tab)
{
    m_progressWindow.reset(new ProgressDialog(m_window));
    QProgressBar* bar = m_progressWindow->progressBar;
    bar->setRange(0, int(items.size()));
    bar->setValue(0);
    bar->update();
    m_progressWindow->open();

    // The items are examined several at once on a pool of their own, run from the one worker
    // so that this object's end still waits for them; each run of the transcoder reads a share
    // of them in turn (MediaFiles.h). Each result comes back to the main thread as soon as it
    // is there, which takes the records in the panel's order: a result waits there until every
    // earlier item is in, and each item taken moves the bar one step. The records go onto the
    // list together once the last one is in, so that the tables change once; the files left
    // out are gathered too, for the one box at the end.
    struct Examined {
        ExaminedFile file;
        bool in = false;
    };
    struct Arrivals {
        QList<Examined> results;
        qsizetype appended = 0;
        QList<MediaFile> records;
        QList<LeftOutFile> leftOut;
    };
    const QString ffmpeg = m_session.ffmpegPath;
    const auto arrivals = std::make_shared<Arrivals>();
    arrivals->results.resize(items.size());
    const auto arrived = [this, items, arrivals](qsizetype i, ExaminedFile examined) {
        Arrivals& a = *arrivals;
        const qsizetype n = a.results.size();
        a.results[i] = {std::move(examined), true};
        const qsizetype before = a.appended;
        while (a.appended < n && a.results[a.appended].in) {
            Examined& next = a.results[a.appended];
            if (next.file.record)
                a.records.append(*next.file.record);
            else
                a.leftOut.append({items[a.appended].fileName(), next.file.why});
            next.file.record.reset();
            ++a.appended;
            if (m_progressWindow && m_progressWindow->progressBar) {
                m_progressWindow->progressBar->setValue(int(a.appended));
                m_progressWindow->progressBar->update();
            }
        }
        if (before < n && a.appended >= n) {
            if (m_progressWindow) {
                m_progressWindow->hide();
                m_progressWindow.reset();
            }
            m_media.append(std::exchange(a.records, {}));
            if (!a.leftOut.isEmpty())
                tellLeftOutFiles(a.leftOut, n - a.leftOut.size());
        }
    };
    const bool needsPicture = tab == MainTab::Video;
    (void)QtConcurrent::run(&m_workers, [this, items, ffmpeg, needsPicture, arrived] {
        QThreadPool probes;
        probes.setMaxThreadCount(examinationsAtOnce());
        const qsizetype share = examinedTogether(items.size());
        for (qsizetype first = 0; first < items.size(); first += share) {
            probes.start([this, urls = items.mid(first, share), ffmpeg, needsPicture, first, arrived] {
                examineMediaFiles(urls, ffmpeg, needsPicture, [&](qsizetype k, const ExaminedFile& examined) {
                    QMetaObject::invokeMethod(
                        this, [arrived, i = first + k, examined] { arrived(i, examined); }, Qt::QueuedConnection);
                });
            });
        }
        probes.waitForDone();
    });
}

void AddingController::tellLeftOutFiles(const QList<LeftOutFile>& leftOut, qsizetype addedCount)
{
    const QString expected = m_session.ffmpegPath.isEmpty() ? resourceFolder() + "/ffmpeg" : m_session.ffmpegPath;
    const LeftOutNotice notice = leftOutNotice(leftOut, addedCount, expected);
    showAlert(notice.message, notice.informative, {QStringLiteral("Close")},
              notice.converterMissing ? AlertStyle::Critical : AlertStyle::Warning);
}

void AddingController::addDataFolder()
{
    const QString path = chosenFolder(runOpenPanel(oneFolderPanel(SettingsKeys::panelDataFolder, PanelStart::Home)));
    if (path.isEmpty())
        return;
    addDataItems({DroppedItem{path, false}});
}

void AddingController::addDataFiles()
{
    PanelRequest panel;
    panel.remembers = SettingsKeys::panelDataFiles;
    panel.canChooseFiles = true;
    panel.canChooseDirectories = false;
    panel.allowsMultipleSelection = true;
    const PanelResult chosen = runOpenPanel(panel);
    if (!chosen.ok || chosen.urls.isEmpty())
        return;
    QList<DroppedItem> items;
    for (const QUrl& url : chosen.urls)
        items << DroppedItem{url.toLocalFile(), true};
    addDataItems(items);
}

void AddingController::addDataItems(const QList<DroppedItem>& items)
{
    if (items.isEmpty())
        return;
    // A large tree takes a while to measure: the worker does it with the adding sheet up, its
    // bar turning, so the window never freezes. The records come in together, in order. The
    // sheet's Cancel closes it at once and leaves the list as it was; the worker stops at the
    // next item and what it measured is dropped.
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_progressWindow.reset(new ProgressDialog(m_window));
    const QPointer<ProgressDialog> sheet = m_progressWindow.get();
    sheet->progressBar->setRange(0, 0);
    sheet->setCancellable(true);
    connect(sheet, &ProgressDialog::cancelRequested, this, [this, sheet, cancelled] {
        cancelled->store(true);
        if (sheet && m_progressWindow.get() == sheet) {
            m_progressWindow->hide();
            m_progressWindow.reset();
        }
    });
    sheet->open();
    (void)QtConcurrent::run(&m_workers, [this, items, sheet, cancelled] {
        QList<DataItem> records;
        for (const DroppedItem& item : items) {
            if (cancelled->load())
                break;
            std::shared_ptr<const CarriedFiles> carried = carriedByItem(item.path);
            const quint64 bytes = carriedBytes(*carried);
            records.append({item.path, kilobytesOf(bytes), sizeText(bytes), item.isFile, bytes, std::move(carried)});
        }
        QMetaObject::invokeMethod(
            this,
            [this, records, sheet, cancelled] {
                if (cancelled->load())
                    return;
                if (sheet && m_progressWindow.get() == sheet) {
                    m_progressWindow->hide();
                    m_progressWindow.reset();
                }
                m_data.append(records);
            },
            Qt::QueuedConnection);
    });
}

namespace {
const char* const nothingAdded = QT_TRANSLATE_NOOP("AddingController", "Nothing was added to the list.");

QString translated(const char* text) { return QCoreApplication::translate("AddingController", text); }
}  // namespace

bool AddingController::refusesWhileBusy()
{
    QString why;
    if (m_discBeingMade && m_discBeingMade())
        why = tr("Nothing can be added while a disc is being made. Drop it again once the job has ended.");
    else if (m_progressWindow)
        why = tr("Other files are being added. Drop it again once they are on the list.");
    if (why.isEmpty())
        return false;
    showAlert(tr(nothingAdded), why, {QStringLiteral("Close")}, AlertStyle::Warning);
    return true;
}

namespace {
// The box for a drop that named no file at all; false when it did.
bool refusedWithoutFiles(const DropContents& dropped, const QString& takes)
{
    if (!dropped.urls.isEmpty())
        return false;
    showAlert(
        translated(nothingAdded),
        translated(QT_TRANSLATE_NOOP("AddingController",
                                     "What was dropped is %1, not files or folders. The list takes %2 dragged from a "
                                     "file manager."))
            .arg(droppedContentsWithoutFiles(dropped.hasText, dropped.hasImage, dropped.hasHtml), takes),
        {QStringLiteral("Close")}, AlertStyle::Warning);
    return true;
}

// The box that names what a drop could not add; true when nothing is left to add.
bool tellRefused(const DropPlan& plan)
{
    if (!plan.refused.isEmpty())
        showAlert(translated(plan.items.isEmpty() ? nothingAdded
                                                  : QT_TRANSLATE_NOOP("AddingController",
                                                                      "Not everything dropped was added to the list.")),
                  plan.refused.join('\n'), {QStringLiteral("Close")}, AlertStyle::Warning);
    return plan.items.isEmpty();
}
}  // namespace

void AddingController::dropOn(MainTab tab, const DropContents& dropped)
{
    if (tab == MainTab::Data)
        dropOnDataList(dropped);
    else if (tab == MainTab::Audio || tab == MainTab::Video)
        dropOnMediaList(dropped, tab);
}

bool AddingController::handOverImages(QList<QUrl>& urls)
{
    QStringList images;
    for (auto it = urls.begin(); it != urls.end();) {
        if (it->isLocalFile() && isImageFile(pathOfUrl(*it))) {
            images << pathOfUrl(*it);
            it = urls.erase(it);
        } else {
            ++it;
        }
    }
    if (!images.isEmpty() && m_openImage) {
        QStringList others;
        for (const QString& image : images.mid(1))
            others << image.mid(image.lastIndexOf('/') + 1);
        m_openImage(images.first(), others, !urls.isEmpty());
    }
    return urls.isEmpty() && !images.isEmpty();
}

void AddingController::dropOnMediaList(const DropContents& given, MainTab tab)
{
    const QStringList& extensions = tab == MainTab::Audio ? audioExtensions : videoExtensions;
    const QString kindOfFiles = tab == MainTab::Audio ? QStringLiteral("audio") : QStringLiteral("video");
    const QString takes = tab == MainTab::Audio ? tr("audio files, and folders that hold them,")
                                                : tr("video files, and folders that hold them,");
    if (refusesWhileBusy() || refusedWithoutFiles(given, takes))
        return;
    // A disc image dropped here is meant for the image tab.
    DropContents dropped = given;
    if (handOverImages(dropped.urls))
        return;
    const DropPlan plan = planMediaDrop(dropped.urls, extensions, kindOfFiles);
    // The box about what was refused may have let a job start meanwhile.
    if (tellRefused(plan) || refusesWhileBusy())
        return;
    QList<QUrl> urls;
    for (const DroppedItem& item : plan.items)
        urls << urlOfPath(item.path);
    addMediaFiles(urls, tab);
}

void AddingController::dropOnDataList(const DropContents& dropped)
{
    if (refusesWhileBusy() || refusedWithoutFiles(dropped, tr("folders and files")))
        return;
    const DropPlan plan = planDataDrop(dropped.urls);
    if (tellRefused(plan) || refusesWhileBusy())
        return;
    addDataItems(plan.items);
}

void AddingController::dropOnWindow(const DropContents& dropped)
{
    if (dropped.urls.isEmpty() || refusesWhileBusy())
        return;
    QStringList arguments;
    for (const QUrl& url : dropped.urls)
        arguments << (url.isLocalFile() ? pathOfUrl(url) : url.toString());
    openItems(arguments, QDir::currentPath());
}

void AddingController::openItems(const QStringList& given, const QString& workingFolder)
{
    if (given.isEmpty() || refusesWhileBusy())
        return;
    // Disc images go to the image tab; the rest as before.
    QList<QUrl> urls;
    for (const QString& argument : given)
        urls << urlOfArgument(argument, workingFolder);
    const QList<QUrl> all = urls;
    if (handOverImages(urls))
        return;
    QStringList arguments;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (urls.contains(all[i]))
            arguments << given[i];
    if (arguments.isEmpty())
        return;
    const OpenedItems opened = planOpenedItems(arguments, workingFolder);
    struct Target {
        int tab;
        const char* name;
    };
    Target target{-1, ""};
    switch (opened.list) {
    case OpenedList::Audio: target = {0, QT_TR_NOOP("Audio")}; break;
    case OpenedList::Video: target = {1, QT_TR_NOOP("Video")}; break;
    case OpenedList::Data: target = {2, QT_TR_NOOP("Data")}; break;
    case OpenedList::None: break;
    }
    if (target.tab >= 0)
        m_tabs.selectTab(MainTab(target.tab));
    if (!opened.plan.refused.isEmpty()) {
        const QString message = target.tab < 0 ? tr("Nothing given could be opened.")
                                : opened.plan.items.isEmpty()
                                    ? tr("Nothing given was added to the %1 list.").arg(tr(target.name))
                                    : tr("Not everything given was added to the %1 list.").arg(tr(target.name));
        showAlert(message, opened.plan.refused.join('\n'), {QStringLiteral("Close")}, AlertStyle::Warning);
    }
    if (opened.plan.items.isEmpty())
        return;
    if (opened.list == OpenedList::Data) {
        addDataItems(opened.plan.items);
        return;
    }
    QList<QUrl> media;
    for (const DroppedItem& item : opened.plan.items)
        media << urlOfPath(item.path);
    addMediaFiles(media, opened.list == OpenedList::Video ? MainTab::Video : MainTab::Audio);
}
