/*
 * Hands the folders straight to the drive utility, and has the read-back compare the disc with the
 * checksums file that the write was told to leave.
 */
#include "core/jobs/DataDiscJob.h"

#include "core/tools/CommandLines.h"

DataDiscJob::DataDiscJob(QString what, JobDrive drive, BurnChoices choices, QStringList folders, QObject* parent)
    : BurnJob(std::move(what), std::move(drive), std::move(choices), parent), m_folders(std::move(folders))
{
}

ToolCommand DataDiscJob::writeCommand(const QString& checksums) const
{
    return DriveUtility::burnFolders(m_folders, drive().number, writeOptionsOf(choices(), checksums));
}

ToolCommand DataDiscJob::verifyCommand(const QString& checksums) const
{
    return DriveUtility::verify(checksums, drive().number);
}
