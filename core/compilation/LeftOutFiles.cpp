#include "core/compilation/LeftOutFiles.h"

#include <QStringList>

namespace {
constexpr qsizetype namesShown = 10;

QString namesOf(const QStringList& names)
{
    QStringList lines = names.mid(0, namesShown);
    if (names.size() > namesShown)
        lines << QStringLiteral("and %1 more").arg(names.size() - namesShown);
    return lines.join('\n');
}
}  // namespace

LeftOutNotice leftOutNotice(const QList<LeftOutFile>& leftOut, qsizetype addedCount, const QString& expectedConverter)
{
    QStringList unmeasured, withoutLength, withoutPicture;
    for (const LeftOutFile& f : leftOut)
        (f.reason == LeftOutReason::NoTranscoder ? unmeasured
         : f.reason == LeftOutReason::NoPicture  ? withoutPicture
                                                 : withoutLength)
            << f.name;

    LeftOutNotice notice;
    notice.converterMissing = !unmeasured.isEmpty();
    if (notice.converterMissing)
        notice.message = QStringLiteral("The converter ffmpeg was not found.");
    else if (leftOut.size() == 1)
        notice.message = QStringLiteral("The file %1 was not added.").arg(leftOut.first().name);
    else
        notice.message = QStringLiteral("%1 files were not added.").arg(leftOut.size());

    QStringList paragraphs;
    if (notice.converterMissing) {
        paragraphs << QStringLiteral("Tarnovix needs ffmpeg to read how long audio and video files play; it "
                                     "looks for it at %1. Install ffmpeg and start Tarnovix again.")
                          .arg(expectedConverter);
        paragraphs << QStringLiteral("Not added:\n") + namesOf(unmeasured);
    }
    const bool nameInMessage = !notice.converterMissing && leftOut.size() == 1;
    if (nameInMessage && !withoutPicture.isEmpty())
        paragraphs << QStringLiteral("It has no picture, so it cannot go on a video disc.");
    else if (nameInMessage)
        paragraphs << QStringLiteral("ffmpeg cannot tell how long it plays, so it cannot be measured for the disc.");
    else if (withoutLength.size() == 1)
        paragraphs << QStringLiteral("ffmpeg cannot tell how long this file plays, so it cannot be measured for the "
                                     "disc:\n") +
                          withoutLength.first();
    else if (!withoutLength.isEmpty())
        paragraphs << QStringLiteral("ffmpeg cannot tell how long these files play, so they cannot be measured for "
                                     "the disc:\n") +
                          namesOf(withoutLength);
    if (!nameInMessage && withoutPicture.size() == 1)
        paragraphs << QStringLiteral("This file has no picture, so it cannot go on a video disc:\n") +
                          withoutPicture.first();
    else if (!nameInMessage && !withoutPicture.isEmpty())
        paragraphs << QStringLiteral("These files have no picture, so they cannot go on a video disc:\n") +
                          namesOf(withoutPicture);
    if (addedCount > 0)
        paragraphs << (addedCount == 1 ? QStringLiteral("The other file was added.")
                                       : QStringLiteral("The other files were added."));
    notice.informative = paragraphs.join(QStringLiteral("\n\n"));
    return notice;
}
