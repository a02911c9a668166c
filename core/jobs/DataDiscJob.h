#pragma once
// A data disc of the listed folders, each under its own name; nothing is copied first: the
// drive utility streams the image from the folders onto the disc.

#include "core/jobs/BurnJob.h"

#include <QStringList>

class DataDiscJob : public BurnJob {
    Q_OBJECT
public:
    DataDiscJob(QString what, JobDrive drive, BurnChoices choices, QStringList folders, QObject* parent = nullptr);

protected:
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;

private:
    QStringList m_folders;
};
