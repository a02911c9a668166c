#pragma once
// The figures of a running job as the windows and the end of a job show them.

#include <QString>
#include <QtGlobal>

// "1.20 GB of 3.27 GB": decimal units, the unit chosen by the total for both figures.
QString amountText(qint64 done, qint64 total);
// "3.27 GB", "512.0 MB", "12.5 KB", "300 B".
QString bytesText(qint64 bytes);
// "16.0x, 22.1 MB/s"; "22.1 MB/s" when speedX is 0.
QString speedText(double speedX, double bytesPerSecond);
// "2:41", "1:02:03".
QString durationText(double seconds);
// "2:41 left"; empty for a negative figure (not known).
QString timeLeftText(double seconds);
