#pragma once

#include "platform/PlatformTest.h"
// The user of a workflow test: answers every open panel and message box through the
// application's own handler functions, in a scripted order, and keeps what was asked.

#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class Application;

namespace workflowtest {

using PanelStep = std::function<PanelResult(const PanelRequest&)>;
using AlertStep = std::function<int(const AlertRequest&)>;

// Chooses one path; `before` runs first (e.g. to change the disc while the panel is up).
PanelStep choose(const QString& path, std::function<void()> before = {});
PanelStep cancel();

class UserScript {
public:
    UserScript();
    ~UserScript();
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;

    // Forgets what was asked and drops the remaining steps.
    void clear();
    // The panels to come, answered in order; a panel beyond them is cancelled and counted.
    void answerPanels(QList<PanelStep> steps);
    // Boxes whose message is `message` are answered by these steps in order; every other box
    // (and one beyond the steps) is answered with its first button.
    void answerBoxes(const QString& message, QList<AlertStep> steps);

    QList<PanelRequest> panels;
    QList<AlertRequest> alerts;
    QStringList events;  // "panel: <message>" and "box: <message>", in the order they came
    int unexpectedPanels = 0;
    int unansweredBoxes = 0;

    QStringList boxMessages() const;

private:
    QList<PanelStep> m_panelSteps;
    QString m_boxMessage;
    QList<AlertStep> m_boxSteps;
};

// Folders and files under `root` as "/relative/path", sorted: what an image of it must list.
QStringList treeEntries(const QString& root);
// A tree with nested and deep folders, non-ASCII and long names, an empty file, a hidden
// file and a few hundred kilobytes of binary data that differ from one `seed` to another.
void makeTree(const QString& root, quint32 seed);
// The files below a folder with their contents.
using platformtest::filesBelow;
// The entries directly inside a folder, hidden ones too.
QStringList folderEntries(const QString& folder);

// No job running and no busy window up.
bool jobIsOver(const Application& d);

// Puts a medium into a virtual drive's folder, with its tray as given (no file: closed).
void putDisc(const QString& driveFolder, const QString& medium, const QString& trayState = {});

}  // namespace workflowtest
