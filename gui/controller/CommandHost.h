#pragma once
// What the Tools and the image tabs ask of the other areas: the current drive, the medium checks every
// command runs first, and the one job runner with its windows.

#include "core/drives/DriveStatus.h"
#include "core/drives/Refusals.h"
#include "core/jobs/BurnChoices.h"
#include "core/jobs/DiscJob.h"
#include "core/tools/CommandLines.h"

#include <QString>

#include <functional>

struct CommandHost {
    // The number of the drive chosen in the Drive menu.
    std::function<QString()> currentDrive;
    // The caller's refusal steps in their order; false once a refusal box has been shown.
    std::function<bool(Command)> passesMediumChecks;
    // Asks the drive for its status once, on a worker; then, from the window's event loop, runs
    // the command, whose checks and sheet read that one answer. A drive that failed to
    // answer is said so, and the command does not run.
    std::function<void(Command, const std::function<void()>& then)> withDriveStatus;
    // Runs a command of the drive utility off the window's thread; then gets its output on it.
    std::function<void(const ToolCommand&, std::function<void(const QString& output)> then)> query;
    // Opens or closes the current drive's tray off the window's thread, then reads its disc.
    std::function<void(DriveUtility::TrayAction)> moveTray;
    // The status the command in hand read (or one asked now, outside a command).
    std::function<DriveStatus()> mediumStatus;
    // True from a burn's checks passing until its end.
    std::function<bool()> burnInProgress;
    // Marks a burn as begun once its checks have passed; its end or a cancelled options
    // sheet ends it.
    std::function<void()> beginBurn;
    // True from a job's start until its end has been delivered.
    std::function<bool()> jobRunning;
    // The current drive as a job names it, with the medium it holds now.
    std::function<JobDrive()> jobDrive;
    // The options sheet before a burn, with its one line of what is burnt where; then is
    // called on Start only.
    std::function<void(const QString& summary, std::function<void(const BurnChoices&)> then)> askBurnOptions;
    // Runs the job, which the job presenter then owns and shows to its end.
    std::function<void(DiscJob* job, Command caller)> runJob;
};
