/*
 * Turns a PanelRequest into a modal file dialog and its answer into a PanelResult. An installed
 * handler takes the request first, and then no dialog is built.
 */
#include "ui/Panel.h"

#include <QApplication>
#include <QFileDialog>

namespace {
PanelHandler& handler()
{
    static PanelHandler h;
    return h;
}
}  // namespace

// An empty handler brings the real dialog back.
void setPanelHandler(PanelHandler h) { handler() = std::move(h); }

PanelResult runOpenPanel(const PanelRequest& request)
{
    if (handler())
        return handler()(request);

    QFileDialog dialog(QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.message.isEmpty())
        dialog.setWindowTitle(request.message);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    // Folder mode picks a single folder, so neither allowsMultipleSelection nor the type filter is
    // looked at here.
    if (request.canChooseDirectories && !request.canChooseFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        if (!request.allowedFileTypes.isEmpty()) {
            // Both cases, so that "SONG.MP3" is offered as readily as "song.mp3".
            QStringList patterns;
            // For "mp3" and "wav" the filter reads "*.mp3 *.MP3 *.wav *.WAV".
            for (const QString& ext : request.allowedFileTypes)
                patterns << "*." + ext.toLower() << "*." + ext.toUpper();
            dialog.setNameFilter(QStringLiteral("Supported files (%1)").arg(patterns.join(' ')));
        }
    }
    PanelResult result;
    // On cancel the result keeps its defaults: ok is false and urls is empty.
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.ok = true;
    result.urls = dialog.selectedUrls();
    return result;
}
