#include "ui/Alert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {
AlertHandler& handler()
{
    static AlertHandler h;
    return h;
}

QWidget* mainWindow()
{
    if (QWidget* w = QApplication::activeWindow())
        return w;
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

    QMessageBox box(mainWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(request.message);
    box.setInformativeText(request.informative);
    switch (request.style) {
    case AlertStyle::Informational: box.setIcon(QMessageBox::Information); break;
    case AlertStyle::Warning: box.setIcon(QMessageBox::Warning); break;
    case AlertStyle::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    QList<QPushButton*> buttons;
    const QStringList titles = request.buttons.isEmpty() ? QStringList{QStringLiteral("Close")} : request.buttons;
    for (int i = 0; i < titles.size(); ++i) {
        // The desktop places buttons by role: the first is the one that goes on, a "Cancel" the
        // one that backs out.
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : titles[i] == QLatin1String("Cancel") ? QMessageBox::RejectRole
                                                                                     : QMessageBox::ActionRole;
        buttons << box.addButton(titles[i], role);
    }
    box.setDefaultButton(buttons.first());
    box.exec();
    const int index = int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    // Closing the box with Escape or the title bar answers like its last button.
    return index >= 0 ? index : int(buttons.size()) - 1;
}
