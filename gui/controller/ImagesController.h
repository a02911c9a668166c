#pragma once
// The ISO tab: making an image of a folder (the folder, then where image.iso goes, each from
// its own panel) and burning an image onto the disc in the current drive.

#include "gui/controller/CommandHost.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;

class ImagesController : public QObject {
    Q_OBJECT
public:
    explicit ImagesController(CommandHost host, QObject* parent = nullptr);

    // Create ISO: the two panels, each after the one before has closed, then the image job.
    void createImage();
    // The image job of a folder into destinationFolder/image.iso, once both are known.
    void makeImage(const QString& source, const QString& destinationFolder);
    // Burn ISO: the image's panel, the medium checks, the options sheet, the burn job.
    void burnImage();

    // The image being made: what the panels answered, empty until they have.
    const QString& sourceFolder() const { return m_source; }
    const QString& destinationFolder() const { return m_destination; }
    const QString& imagePath() const { return m_image; }

private:
    void askDestination();
    void startImageJob();

    CommandHost m_host;
    QString m_source;
    QString m_destination;
    QString m_image;
    // One-shot, weak: the event loop owns a timer while it is scheduled.
    QPointer<QTimer> m_destinationTimer;
    QPointer<QTimer> m_jobTimer;
};
