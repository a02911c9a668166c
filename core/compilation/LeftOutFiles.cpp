/*
 * Builds the notice shown when files were not added to a list: a headline and the paragraphs under
 * it. The files are first split by reason, and these groups decide everything else. A missing
 * converter takes over the headline; otherwise it names a single file or gives the number.
 * Paragraphs then explain each group that has files, and a last one tells whether other files did
 * get in.
 */
#include "core/compilation/LeftOutFiles.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
constexpr qsizetype namesShown = 10;

// Keeps the notice short: 12 names give ten lines and "and 2 more".
QString namesOf(const QStringList& names)
{
    QStringList lines = names.mid(0, namesShown);
    if (names.size() > namesShown)
        lines << QCoreApplication::translate("LeftOutFiles", "and %1 more").arg(names.size() - namesShown);
    return lines.join('\n');
}
}  // namespace

LeftOutNotice leftOutNotice(const QList<LeftOutFile>& leftOut, qsizetype addedCount, const QString& expectedConverter)
{
    QStringList unmeasured, withoutLength, withoutPicture;
    // The last branch takes every reason other than the two tested, so a reason added later would
    // be reported as an unknown length unless it gets its own case.
    for (const LeftOutFile& f : leftOut)
        (f.reason == LeftOutReason::NoTranscoder ? unmeasured
         : f.reason == LeftOutReason::NoPicture  ? withoutPicture
                                                 : withoutLength)
            << f.name;

    LeftOutNotice notice;
    notice.converterMissing = !unmeasured.isEmpty();
    // The converter comes first even when other files failed for other reasons, since their groups
    // still get paragraphs below.
    if (notice.converterMissing)
        notice.message = QCoreApplication::translate("LeftOutFiles", "The converter ffmpeg was not found.");
    else if (leftOut.size() == 1)
        notice.message =
            QCoreApplication::translate("LeftOutFiles", "The file %1 was not added.").arg(leftOut.first().name);
    else
        notice.message = QCoreApplication::translate("LeftOutFiles", "%1 files were not added.").arg(leftOut.size());

    QStringList paragraphs;
    if (notice.converterMissing) {
        paragraphs << QCoreApplication::translate(
                          "LeftOutFiles", "Tarnovix needs ffmpeg to read how long audio and video files play; it "
                                          "looks for it at %1. Install ffmpeg and start Tarnovix again.")
                          .arg(expectedConverter);
        paragraphs << QCoreApplication::translate("LeftOutFiles", "Not added:") + u'\n' + namesOf(unmeasured);
    }
    // True when the headline already names the only file. The text below can then say "it"; in
    // other cases it has to list the names itself.
    const bool nameInMessage = !notice.converterMissing && leftOut.size() == 1;
    // With a single file only one group has an entry, so if it is not the one without a picture,
    // the next branch can blame the length.
    if (nameInMessage && !withoutPicture.isEmpty())
        paragraphs << QCoreApplication::translate("LeftOutFiles",
                                                  "It has no picture, so it cannot go on a video disc.");
    else if (nameInMessage)
        paragraphs << QCoreApplication::translate(
            "LeftOutFiles", "ffmpeg cannot tell how long it plays, so it cannot be measured for the disc.");
    else if (withoutLength.size() == 1)
        paragraphs << QCoreApplication::translate(
                          "LeftOutFiles",
                          "ffmpeg cannot tell how long this file plays, so it cannot be measured for the "
                          "disc:") +
                          u'\n' + withoutLength.first();
    else if (!withoutLength.isEmpty())
        paragraphs << QCoreApplication::translate(
                          "LeftOutFiles",
                          "ffmpeg cannot tell how long these files play, so they cannot be measured for "
                          "the disc:") +
                          u'\n' + namesOf(withoutLength);
    // The lone file named in the headline was explained above; without the nameInMessage test its
    // missing picture would be reported twice. This is a separate chain from the lengths, so one
    // notice can hold both: one file of each kind gives "2 files were not added." and two
    // paragraphs.
    if (!nameInMessage && withoutPicture.size() == 1)
        paragraphs << QCoreApplication::translate("LeftOutFiles",
                                                  "This file has no picture, so it cannot go on a video disc:") +
                          u'\n' + withoutPicture.first();
    else if (!nameInMessage && !withoutPicture.isEmpty())
        paragraphs << QCoreApplication::translate("LeftOutFiles",
                                                  "These files have no picture, so they cannot go on a video disc:") +
                          u'\n' + namesOf(withoutPicture);
    // With nothing added the sentence is left out, and the notice ends with the reasons.
    if (addedCount > 0)
        paragraphs << (addedCount == 1 ? QCoreApplication::translate("LeftOutFiles", "The other file was added.")
                                       : QCoreApplication::translate("LeftOutFiles", "The other files were added."));
    notice.informative = paragraphs.join(QStringLiteral("\n\n"));
    return notice;
}
