#pragma once
// The jobs of the ISO and Tools tabs: making an image of a folder, burning an image, erasing a
// rewritable disc.

#include "core/jobs/BurnJob.h"

class ImageCreationJob : public DiscJob {
    Q_OBJECT
public:
    // The utility writes beside image and puts the new one in its place only once it is
    // complete; a failed or cancelled image leaves the old one as it was.
    ImageCreationJob(QString image, QString folder, QObject* parent = nullptr);

protected:
    void buildSteps() override;
    void cancelledDuringTool(const Tool& tool) override;

private:
    QString m_image;
    QString m_folder;
};

class ImageBurnJob : public BurnJob {
    Q_OBJECT
public:
    ImageBurnJob(JobDrive drive, BurnChoices choices, QString image, QObject* parent = nullptr);

protected:
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
    QString failureMessage() const override { return tr("The image was not burnt."); }

private:
    QString m_image;
};

// A CUE sheet's raw image: its audio tracks as an Audio CD, checked after the write against
// the sheet's samples, or its data track, checked against the checksums of what was written.
class CueImageBurnJob : public BurnJob {
    Q_OBJECT
public:
    CueImageBurnJob(JobDrive drive, BurnChoices choices, QString cue, bool data, QObject* parent = nullptr);

protected:
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
    bool verifiesWithChecksums() const override { return m_data; }
    QString failureMessage() const override { return QStringLiteral("The image was not burnt."); }

private:
    QString m_cue;
    bool m_data;
};

class EraseJob : public DiscJob {
    Q_OBJECT
public:
    EraseJob(JobDrive drive, bool full, QObject* parent = nullptr);

protected:
    void buildSteps() override;

private:
    bool m_full;
};
