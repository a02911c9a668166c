#pragma once
// Every message box of the program goes through runAlert, so that tests can answer it.

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

enum class AlertStyle { Informational, Warning, Critical };

struct AlertRequest {
    QString message;
    QString informative;
    QStringList buttons;  // in order; the first is the default
    AlertStyle style = AlertStyle::Informational;
    // The button that Escape and the title bar's close answer with; -1: the last.
    int escapeButton = -1;
    // A table of labels and their values under the texts (Disc Information); none when empty.
    QList<QPair<QString, QString>> rows = {};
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

// The box runAlert shows: the texts, the style's icon, the request's rows as a two-column table
// (object name "alertTable") between the texts and the buttons, the buttons in the request's
// order with the first as default, and a text column as wide as the longest line between the
// two bounds below. The caller owns it.
QMessageBox* buildAlertBox(const AlertRequest& request, QWidget* parent = nullptr);
QMessageBox::Icon alertIcon(AlertStyle style);
int alertMinimumTextWidth(const QFontMetrics& metrics);
int alertMaximumTextWidth(const QFontMetrics& metrics);

// While set, the handler answers every box instead of the user (tests).
using AlertHandler = std::function<int(const AlertRequest&)>;
void setAlertHandler(AlertHandler handler);
