#pragma once
// The texts of a job's figures, as the windows show them and the job summaries say them.
// Sizes and rates are the one size text of the lists and the utilities (compilation/SizeText.h):
// decimal, 1 KB = 1000 bytes, two decimals above bytes.

#include <QString>
#include <QtGlobal>

namespace ProgressText {

// "1.20 GB of 3.27 GB": both figures in one unit, the one that suits the total ("0.85 GB of
// 3.27 GB", "12 bytes of 512 bytes"). Just sizeText(done) while the total is not known
// (negative); empty while nothing is known.
QString amountText(qint64 done, qint64 total);

// "3.27 GB", "22.10 MB", "512 bytes"; empty for a negative count.
QString sizeText(qint64 bytes);

// "16.0x, 22.10 MB/s"; "22.10 MB/s" while the multiple is not known (0); "16.0x" while the
// rate is not; empty while neither is.
QString speedText(double speedX, double bytesPerSecond);

// "0:05", "2:41", "1:02:03", to the nearest second; empty for a negative count.
QString durationText(double seconds);

// "2:41 left"; empty while the time left is not known (negative).
QString timeLeftText(double secondsLeft);

// "42%": whole percent, rounded down, so that 100% is shown only once all is done.
QString percentText(double percent);

}  // namespace ProgressText
