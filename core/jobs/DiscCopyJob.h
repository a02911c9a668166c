#pragma once
// Copying a disc with one drive: read the disc into an image in the working folder (sector by
// sector; an Audio CD into image.cue and image.bin), or, for a disc that cannot be read so, make
// an image of the files of a volume; then open the tray, ask for a blank, write and verify each
// copy. The image is removed at the end.

#include "core/jobs/BurnJob.h"

class DiscCopyJob : public BurnJob {
    Q_OBJECT
public:
    enum class Source { ReadDisc, VolumeFiles };
    // folder: the working folder the image goes into; volume: the folder of a volume for
    // VolumeFiles.
    DiscCopyJob(JobDrive drive, BurnChoices choices, Source source, QString folder, QString volume = QString(),
                QObject* parent = nullptr);

protected:
    void addPreparation() override;
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
    bool verifiesWithChecksums() const override { return !isAudioCopy(); }
    bool copiesAnAudioCD() const override { return isAudioCopy(); }
    bool asksForFirstBlank() const override { return true; }
    QString failureMessage() const override { return tr("The copy was not burnt."); }
    void removeWhatWasMade() override;

private:
    bool isAudioCopy() const;
    QString image() const { return m_folder + QStringLiteral("/image.iso"); }
    QString cueSheet() const { return m_folder + QStringLiteral("/image.cue"); }

    Source m_source;
    QString m_folder;
    QString m_volume;
};
