/*
 * Turns command-line arguments into a choice of list and a plan for adding the items to it.
 * Arguments are read as bytes, made into URLs against the working folder, and the first one that
 * exists locally picks the list; the whole set is then planned for that list.
 */
#include "core/compilation/OpenedItems.h"

#include "core/compilation/MediaFiles.h"
#include "core/compilation/PathBytes.h"

#include <QDir>
#include <QRegularExpression>

QUrl urlOfArgument(const QString& argument, const QString& workingFolder)
{
    // A scheme is letters, digits, "+", "-" and "." before "://"; "file:" alone also counts
    // ("file:/home/me/a.mp3"). A name such as "a:b.mp3" stays a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive) || scheme.match(argument).hasMatch())
        return QUrl(argument);
    // An absolute path ignores the working folder; a relative one is joined to it and tidied, so
    // "../b.mp3" in "/home/me" becomes "/home/b.mp3".
    return urlOfPath(QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument)));
}

OpenedList listForItem(const QString& path)
{
    // Checked before the extension, so a folder named "clips.mp4" goes to the Data list.
    if (pathState(path).isFolder)
        return OpenedList::Data;
    const QString extension = extensionOfName(path.mid(path.lastIndexOf('/') + 1));
    // Video is asked first, which settles "webm", an extension found in both tables.
    if (videoExtensions.contains(extension, Qt::CaseInsensitive))
        return OpenedList::Video;
    if (audioExtensions.contains(extension, Qt::CaseInsensitive))
        return OpenedList::Audio;
    return OpenedList::Data;
}

OpenedItems planOpenedItems(const QStringList& arguments, const QString& workingFolder)
{
    QList<QUrl> urls;
    for (const QString& argument : arguments)
        urls << urlOfArgument(argument, workingFolder);

    OpenedItems opened;
    // Later items don't alter the choice, and missing or remote ones are passed over here but
    // still reach the plan.
    for (const QUrl& url : urls) {
        const QString path = pathOfUrl(url);
        const PathState state = pathState(path);
        if (url.isLocalFile() && (state.isFolder || state.isFile)) {
            opened.list = listForItem(path);
            break;
        }
    }
    switch (opened.list) {
    case OpenedList::Audio: opened.plan = planMediaDrop(urls, audioExtensions, QStringLiteral("audio")); break;
    case OpenedList::Video: opened.plan = planMediaDrop(urls, videoExtensions, QStringLiteral("video")); break;
    // With no list chosen, the Data list's refusals say why each item is not here.
    case OpenedList::Data:
    case OpenedList::None: opened.plan = planDataDrop(urls); break;
    }
    return opened;
}

QStringList argumentsOf(int argc, char* const argv[])
{
    QStringList arguments;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments << pathFromBytes(QByteArray(argv[i]));
    return arguments;
}
