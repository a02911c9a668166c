/*
 * Words the question asked before lists are emptied, from counts alone. The data entries are
 * counted as folders and files, joined into one phrase, and the media count forms a second; how
 * many phrases exist picks the sentence.
 */
#include "core/compilation/EmptyListQuestion.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// one: "1 folder"; many: "%1 folders", both marked for translation.
QString countOf(qsizetype n, const char* one, const char* many)
{
    // The singular is a text of its own without a placeholder, so only the plural gets the number.
    return n == 1 ? QCoreApplication::translate("EmptyListQuestion", one)
                  : QCoreApplication::translate("EmptyListQuestion", many).arg(n);
}
}  // namespace

QString emptyListQuestion(const QList<DataItem>& dataItems, qsizetype mediaFiles)
{
    qsizetype folders = 0;
    qsizetype files = 0;
    for (const DataItem& item : dataItems)
        ++(item.isFile ? files : folders);
    QStringList dataParts;
    if (folders)
        dataParts << countOf(folders, QT_TRANSLATE_NOOP("EmptyListQuestion", "1 folder"),
                             QT_TRANSLATE_NOOP("EmptyListQuestion", "%1 folders"));
    if (files)
        dataParts << countOf(files, QT_TRANSLATE_NOOP("EmptyListQuestion", "1 file"),
                             QT_TRANSLATE_NOOP("EmptyListQuestion", "%1 files"));
    // Holds at most two phrases, data first. With 2 folders, 1 file and 3 media files the result
    // is "Empty the lists of 2 folders and 1 file, and of 3 files?".
    QStringList lists;
    if (!dataParts.isEmpty())
        lists << (dataParts.size() == 1
                      ? dataParts.first()
                      : QCoreApplication::translate("EmptyListQuestion", "%1 and %2", "2 folders and 1 file")
                            .arg(dataParts[0], dataParts[1]));
    if (mediaFiles)
        lists << countOf(mediaFiles, QT_TRANSLATE_NOOP("EmptyListQuestion", "1 file"),
                         QT_TRANSLATE_NOOP("EmptyListQuestion", "%1 files"));
    // No phrase means nothing would be lost, and the empty result stands for no question.
    if (lists.isEmpty())
        return {};
    if (lists.size() == 1)
        return QCoreApplication::translate("EmptyListQuestion", "Empty the list of %1?").arg(lists.first());
    return QCoreApplication::translate("EmptyListQuestion", "Empty the lists of %1, and of %2?")
        .arg(lists[0], lists[1]);
}
