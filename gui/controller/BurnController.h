#pragma once
// Burning: each kind's checks (the medium, then the fit), its options sheet, and its job; the
// data burn's look at the listed items first; the Video tab's settings; the copy of a disc.
// From the click until the job ends a second burn is not started.

#include "core/compilation/DiscKinds.h"
#include "core/drives/Refusals.h"
#include "core/jobs/BurnChoices.h"
#include "gui/controller/Owned.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BurnOptionsDialog;
class CapacityController;
class DataCompilation;
class DrivesController;
class FolderCheckDialog;
class JobPresenter;
class MainWindow;
class MediaCompilation;
class QTimer;
class TabsController;
class VideoSettingsDialog;
struct BurnOptionsRequest;
struct Session;

class BurnController : public QObject {
    Q_OBJECT
public:
    BurnController(MainWindow* window, Session& session, const MediaCompilation& media, const DataCompilation& data,
                   DrivesController& drives, const TabsController& tabs, CapacityController& capacity,
                   JobPresenter& jobs, QObject* parent = nullptr);
    ~BurnController() override;

    // The Burn button: the burn of the kind chosen on the tab on view.
    void burnOnView();
    // The burn of a kind: its checks, its sheet, its job.
    void burnKind(DiscKindId kind);
    // Copies the disc in the current drive with that drive alone.
    void copyDisc();
    // True from a burn's click, while the drive is asked, until its end.
    bool isBusy() const;
    // A command of another area has passed its checks and goes on to its sheet.
    void begin() { m_busy = true; }

    // The options sheet before a burn goes through one function, so that tests can answer it:
    // nothing is Cancel, a value is Start with those choices.
    using OptionsHandler = std::function<std::optional<BurnChoices>(const BurnOptionsRequest&)>;
    static void setOptionsHandler(OptionsHandler handler);
    struct OptionsAsk {
        QString summary;          // "Audio CD, 12 tracks, 58:21, on Virtual CD-R (drive 2)"
        bool dataDisc = false;    // may stay open for more sessions
        QString defaultDiscName;  // empty: the disc takes no name (Audio CD, images, copies)
    };
    // then runs on Start only; Cancel ends the command.
    void askOptions(const OptionsAsk& ask, std::function<void(const BurnChoices&)> then);
    // The volume name a disc gets from a folder's name when the user leaves it as it is.
    static QString defaultDiscName(const QString& folder);

    // The windows while they are up.
    BurnOptionsDialog* optionsSheet() const;
    FolderCheckDialog* folderCheckWindow() const { return m_folderCheckWindow.get(); }
    VideoSettingsDialog* videoSettingsWindow() const { return m_videoSettingsWindow.get(); }
    void showVideoSettings();

private:
    // One converting burn: which refusals, which working folder, what the files become.
    enum class Conversion { Wav, Mp3, Mpeg2 };
    struct TranscodeKind {
        Command caller;
        QString Session::*folder;
        Conversion conversion;
    };
    void transcodeAndBurn(const TranscodeKind& kind);
    void checkAndAskTranscodeBurn(const TranscodeKind& kind);
    // Whether the Audio list's titles fit into CD-TEXT; says so when they do not.
    bool titlesFitIntoCdText();
    void burnDataItems(Command caller);
    void checkAndMeasureDataBurn(Command caller);
    void askDataBurnOptions(Command caller);
    void showFolderCheck();
    void checkListedItems(FolderCheckDialog* sheet);
    void cancelFolderCheck();
    void closeFolderCheck();
    void listedItemUnusable(const QString& item, const QString& why, bool isFile);
    void startDataBurn();
    void closeVideoSettings();
    bool listFitsOnDisc(Command caller);
    bool refuseUnlessFits(const std::optional<QString>& why);
    QString burnSummary(Command caller);
    // The copy once the drive has said whether its disc reads sector by sector.
    void copyDiscAsRead(const QString& said);
    // The command has ended without a job.
    void endCommand();

    MainWindow* m_window;
    Session& m_session;
    const MediaCompilation& m_media;
    const DataCompilation& m_data;
    DrivesController& m_drives;
    const TabsController& m_tabs;
    CapacityController& m_capacity;
    JobPresenter& m_jobs;
    bool m_busy = false;
    Command m_dataCaller = Command::BurnDataCd;
    BurnChoices m_choices;         // of the data burn whose items are being looked at
    qsizetype m_itemsChecked = 0;  // of them so far: one a turn of the event loop
    QPointer<QTimer> m_dataBurnTimer;
    QPointer<BurnOptionsDialog> m_optionsSheet;
    Owned<FolderCheckDialog> m_folderCheckWindow;
    Owned<VideoSettingsDialog> m_videoSettingsWindow;
};
