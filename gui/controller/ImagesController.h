#pragma once
// The image tab: making an image of a folder (the folder, then where image.iso goes, each from
// its own panel), and the chosen image: its SHA-256 worked out on a worker and compared with
// the sum a download gives, and its burn onto the disc in the current drive. An image is
// chosen by Burn Image's panel, or opened from outside (the command line, a drop), when the
// burn is asked about first.

#include "core/compilation/ImageFiles.h"
#include "gui/controller/CommandHost.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class ImageHasher;
class MainWindow;
class QTimer;
class TabsController;

class ImagesController : public QObject {
    Q_OBJECT
public:
    ImagesController(MainWindow* window, TabsController& tabs, CommandHost host, QObject* parent = nullptr);
    ~ImagesController() override;

    // Create ISO: the two panels, each after the one before has closed, then the image job.
    void createImage();
    // The image job of a folder into destinationFolder/image.iso, once both are known.
    void makeImage(const QString& source, const QString& destinationFolder);
    // Burn Image: the image's panel, then the burn of the chosen image.
    void burnImage();
    // An image opened from outside: the tab shows it, and a question asks whether to burn it
    // to the disc in the current drive. alsoGiven names the other images given with it,
    // which are left alone. Given withOthers (items that went onto a list, whose tab stays on
    // view), the image is only chosen on its tab, which a box says.
    void openImage(const QString& path, const QStringList& alsoGiven = {}, bool withOthers = false);
    // The image on the tab and its sum, worked out anew.
    void chooseImage(const QString& path);
    // The medium checks, the options sheet and the burn job of the image.
    void burnChosenImage(const QString& image);

    // The image being made: what the panels answered, empty until they have.
    const QString& sourceFolder() const { return m_source; }
    const QString& destinationFolder() const { return m_destination; }
    const QString& imagePath() const { return m_image; }
    // The chosen image, and its SHA-256 once worked out (a CUE sheet's: that of the file it names).
    const QString& chosenImage() const { return m_chosen; }
    const QString& chosenSum() const { return m_sum; }
    // Whether the sum given for the chosen image agrees with its own; nothing until both are known.
    std::optional<bool> sumMatches() const;

private:
    void askDestination();
    void startImageJob();
    void askToBurn(const QString& path, const QStringList& alsoGiven);
    void expectedSumEdited(const QString& text);
    void showVerdict();
    // The sheet as the window checks it; nothing, after saying why, when it cannot be burnt.
    std::optional<CueSheetCheck> checkedCueSheet(const QString& cue);
    bool refusesCueMedium(const CueSheetCheck& check);

    MainWindow* m_window;
    TabsController& m_tabs;
    CommandHost m_host;
    QString m_source;
    QString m_destination;
    QString m_image;
    QString m_chosen;
    QString m_hashed;  // the chosen image, or the file a chosen CUE sheet names
    QString m_sum;
    QString m_sumFailure;
    QString m_expectedText;
    QString m_expectedFrom;  // the file beside the image the expected sum came from; empty when typed
    ImageHasher* m_hasher;
    // One-shot, weak: the event loop owns a timer while it is scheduled.
    QPointer<QTimer> m_destinationTimer;
    QPointer<QTimer> m_jobTimer;
    QPointer<QTimer> m_questionTimer;
};
