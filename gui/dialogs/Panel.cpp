/*
 * Asks the user for files or a folder and remembers, per settings key, where that was.
 * runOpenPanel works on a copy of the request: it fills in the starting folder, gets the answer
 * from the installed handler or else from a real QFileDialog, and then stores the folder of the
 * first chosen item. Both routes share the steps before and after, so a handler's answer changes
 * the remembered folder just as a user's does.
 */
#include "gui/dialogs/Panel.h"

#include "core/settings/Settings.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The handler lives in a function-local static, built on first use, so setPanelHandler works even
// when called during static initialisation.
PanelHandler& handler()
{
    static PanelHandler h;
    return h;
}

// Never the process's working folder, which means nothing to someone who started the
// program from a menu.
QString firstFolder(PanelStart start)
{
    QStandardPaths::StandardLocation location = QStandardPaths::HomeLocation;
    switch (start) {
    case PanelStart::Home: break;
    case PanelStart::Music: location = QStandardPaths::MusicLocation; break;
    case PanelStart::Videos: location = QStandardPaths::MoviesLocation; break;
    case PanelStart::Documents: location = QStandardPaths::DocumentsLocation; break;
    }
    const QString folder = QStandardPaths::writableLocation(location);
    // The platform may name a folder that was never created; home is used then.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString startFolder(const PanelRequest& request)
{
    if (request.remembers) {
        // A missing setting reads as empty, and a stored folder that has since been deleted or
        // unmounted fails isDir; both fall through to the first folder.
        QString last = Settings::readText(QLatin1String(request.remembers)).value_or(QString());
        if (!last.isEmpty() && QFileInfo(last).isDir())
            return last;
    }
    return firstFolder(request.start);
}

// The folder the user was in when choosing: the one that holds the first chosen item.
void rememberFolder(const PanelRequest& request, const PanelResult& result)
{
    // A cancelled panel, or one without a key, leaves the stored folder alone.
    if (!request.remembers || !result.ok || result.urls.isEmpty())
        return;
    QString chosen = result.urls.first().toLocalFile();
    // A chosen folder may end in a slash, and QFileInfo would then give the folder itself as the
    // path. With it cut, "/home/u/Music/" stores "/home/u"; the size test keeps the root "/"
    // whole.
    while (chosen.size() > 1 && chosen.endsWith('/'))
        chosen.chop(1);
    // A URL that is not a local file has an empty local path, so nothing is stored for it.
    if (chosen.isEmpty())
        return;
    Settings::storeText(QLatin1String(request.remembers), QFileInfo(chosen).absolutePath());
}

PanelResult showPanel(const PanelRequest& request);
}  // namespace

// An empty function brings back the real dialog, as runOpenPanel tests the handler before calling
// it.
void setPanelHandler(PanelHandler h) { handler() = std::move(h); }

PanelResult runOpenPanel(const PanelRequest& given)
{
    PanelRequest request = given;
    request.directory = startFolder(given);
    PanelResult result = handler() ? handler()(request) : showPanel(request);
    rememberFolder(request, result);
    return result;
}

namespace {
PanelResult showPanel(const PanelRequest& request)
{

    // The active window becomes the parent; with none active the dialog stands on its own.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.message.isEmpty())
        dialog.setWindowTitle(request.message);
    dialog.setDirectory(request.directory);
    if (request.canChooseDirectories && !request.canChooseFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        // Types are filtered only in this branch: "mp3" and "flac" give "*.mp3 *.MP3 *.flac
        // *.FLAC".
        dialog.setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        if (!request.allowedFileTypes.isEmpty()) {
            // Both cases, so that "SONG.MP3" is offered as readily as "song.mp3".
            QStringList patterns;
            for (const QString& ext : request.allowedFileTypes)
                patterns << "*." + ext.toLower() << "*." + ext.toUpper();
            dialog.setNameFilter(QCoreApplication::translate("Panel", "Supported files (%1)").arg(patterns.join(' ')));
        }
    }
    PanelResult result;
    // exec runs its own event loop until the user answers, so the caller waits here; a cancel
    // returns the default result, with ok false and no URLs.
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.ok = true;
    result.urls = dialog.selectedUrls();
    return result;
}
}  // namespace
