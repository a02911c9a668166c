#pragma once
// What the Drive menu's items say: the drive's title and, once the drive has been asked, the
// medium in it ("Virtual - dvd — blank DVD+R").

#include <QString>

// The medium as the menu names it, from the drive utility's status text: the disc's state and
// its type ("blank DVD+R", "appendable CD-RW", "unformatted DVD+RW"), "no disc" when the drive
// holds none, the type alone when the text gives no state; empty when the text says nothing
// (a drive that did not answer).
QString mediumSummary(const QString& statusText);

// The item's text: the title, then an em dash and the summary when there is one.
QString driveItemTitle(const QString& driveTitle, const QString& statusText);
