#include "ui/Alert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {
AlertHandler& handler()
{
    static AlertHandler h;
    return h;
}

// The box's parent: the main window, which lives as long as the program. Never the active
// window: a sheet or the completion window can be deleted while the box is open, and would
// take the box with it.
QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow"))
            return w;
    return nullptr;
}
}  // namespace

void setAlertHandler(AlertHandler h) { handler() = std::move(h); }

int runAlert(const AlertRequest& request)
{
    if (handler())
        return handler()(request);

    // On the heap and watched: should its parent go all the same, the box goes with it once.
    QPointer<QMessageBox> box = new QMessageBox(mainWindow());
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(QApplication::applicationDisplayName());
    box->setText(request.message);
    box->setInformativeText(request.informative);
    switch (request.style) {
    case AlertStyle::Informational: box->setIcon(QMessageBox::Information); break;
    case AlertStyle::Warning: box->setIcon(QMessageBox::Warning); break;
    case AlertStyle::Critical: box->setIcon(QMessageBox::Critical); break;
    }
    QList<QPushButton*> buttons;
    const QStringList titles = request.buttons.isEmpty() ? QStringList{QStringLiteral("Close")} : request.buttons;
    for (int i = 0; i < titles.size(); ++i) {
        // The desktop places buttons by role: the first is the one that goes on, a "Cancel" the
        // one that backs out.
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : titles[i] == QLatin1String("Cancel") ? QMessageBox::RejectRole
                                                                                     : QMessageBox::ActionRole;
        buttons << box->addButton(titles[i], role);
    }
    box->setDefaultButton(buttons.first());
    box->exec();
    // Closing the box with Escape or the title bar answers like its last button; so does a box
    // that went with its parent.
    const int index = box ? int(buttons.indexOf(qobject_cast<QPushButton*>(box->clickedButton()))) : -1;
    delete box.data();
    return index >= 0 ? index : int(buttons.size()) - 1;
}
