#pragma once
// Every message box of the program goes through runAlert, so that tests can answer it.

#include <QString>
#include <QStringList>

#include <functional>

enum class AlertStyle { Informational, Warning, Critical };

struct AlertRequest {
    QString message;
    QString informative;
    QStringList buttons;  // in order; the first is the default
    AlertStyle style = AlertStyle::Informational;
};

// Shows a modal message box on the main window and returns the index of the button pressed
// (0 for the first).
int runAlert(const AlertRequest& request);
inline int showAlert(const QString& message, const QString& informative,
                     const QStringList& buttons = {QStringLiteral("Close")},
                     AlertStyle style = AlertStyle::Informational)
{
    return runAlert({message, informative, buttons, style});
}

// While set, the handler answers every box instead of the user (tests).
using AlertHandler = std::function<int(const AlertRequest&)>;
void setAlertHandler(AlertHandler handler);
