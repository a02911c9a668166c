#pragma once
// What the Drive menu's items say: the drive's title and, once the drive has been asked, the
// medium in it ("Virtual - dvd — blank DVD+R").

#include "core/drives/DriveStatus.h"

#include <QString>

// The medium as the menu names it, from the drive's status: the disc's state and its type
// ("blank DVD+R", "appendable CD-RW", "unformatted DVD+RW"), "no disc" when the drive holds
// none, the type alone when the status gives no state; empty when the status says nothing of
// a medium (a drive that did not answer, or is in use).
QString mediumSummary(const DriveStatus& status);

// The item's text: the title, then an em dash and the summary when there is one.
QString driveItemTitle(const QString& driveTitle, const DriveStatus& status);
