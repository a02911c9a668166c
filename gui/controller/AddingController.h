#pragma once
// Filling the lists: the Add commands' file panels, files and folders dropped from a file
// manager, and the items the program is given when it starts. Audio and video files are
// examined on a worker (several at once) with the adding sheet up; data items are measured
// there too; the records go onto the list together, in order.

#include "core/compilation/DiscKinds.h"
#include "gui/controller/Owned.h"

#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QUrl>

#include <functional>

class DataCompilation;
class MainWindow;
class MediaCompilation;
class ProgressDialog;
class TabsController;
struct DropContents;
struct DroppedItem;
struct LeftOutFile;
struct Session;

class AddingController : public QObject {
    Q_OBJECT
public:
    AddingController(MainWindow* window, const Session& session, MediaCompilation& media, DataCompilation& data,
                     TabsController& tabs, QObject* parent = nullptr);
    ~AddingController() override;

    // Whether a disc is being made, when nothing may be added.
    void setDiscBeingMade(std::function<bool()> busy) { m_discBeingMade = std::move(busy); }
    // Where disc images (.iso, .img, .cue) opened or dropped anywhere but onto the Data list
    // go instead of a list: the first one, the others given with it, and whether other items
    // went onto a list at the same time.
    using ImageOpener = std::function<void(const QString& image, const QStringList& alsoGiven, bool withOthers)>;
    void setImageOpener(ImageOpener opener) { m_openImage = std::move(opener); }

    void addFiles(MainTab tab);
    void addFolder(MainTab tab);
    // What is dropped onto a list from a file manager is added as the Add commands add it;
    // anything else is refused with the reason.
    void dropOn(MainTab tab, const DropContents& dropped);
    // The files and folders given on the command line (paths or file:// addresses, relative
    // ones from workingFolder): the first one's kind chooses the Audio, Video or Data tab, and
    // the items go onto that list as a drop onto it would; what it cannot take is named in one box.
    // Disc images among them go to the image tab instead (setImageOpener).
    void openItems(const QStringList& arguments, const QString& workingFolder);
    // Files dropped onto the window but not onto a list: images to the image tab, anything
    // else as if given on the command line.
    void dropOnWindow(const DropContents& dropped);

    // The adding sheet while files are being examined or measured.
    ProgressDialog* progressWindow() const { return m_progressWindow.get(); }
    // The worker the examinations run on, one adding at a time; waitForWorkers waits for the
    // running and queued ones.
    QThreadPool& workers() { return m_workers; }
    void waitForWorkers() { m_workers.waitForDone(); }

private:
    void addMediaFiles(const QList<QUrl>& items, MainTab tab);
    void addDataFiles();
    void addDataFolder();
    void addDataItems(const QList<DroppedItem>& items);
    void dropOnMediaList(const DropContents& dropped, MainTab tab);
    void dropOnDataList(const DropContents& dropped);
    bool refusesWhileBusy();
    // Takes the disc images out of urls and hands them over; true when nothing else is left.
    bool handOverImages(QList<QUrl>& urls);
    void tellLeftOutFiles(const QList<LeftOutFile>& leftOut, qsizetype addedCount);

    MainWindow* m_window;
    const Session& m_session;
    MediaCompilation& m_media;
    DataCompilation& m_data;
    TabsController& m_tabs;
    std::function<bool()> m_discBeingMade;
    ImageOpener m_openImage;
    QThreadPool m_workers;
    Owned<ProgressDialog> m_progressWindow;
};
