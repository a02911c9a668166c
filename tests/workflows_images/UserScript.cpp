/*
 * Answers the application's open panels and message boxes from queued steps, so a workflow can run
 * without a person at the screen. Constructing a UserScript installs handlers that record each
 * request and then take the next step from its queue. A test therefore needs the object alive and
 * its steps queued before the application asks. The free functions build the folder trees and
 * virtual drive contents such tests use, and list folders for comparison.
 */
#include "UserScript.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"

#include "support/WholeApplication.h"

#include "support/TestHome.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>

#include <utility>

namespace workflowtest {

PanelStep choose(const QString& path, std::function<void()> before)
{
    // The path is captured by value and the callback moved in, so the step can run long after this
    // call returns.
    return [path, before = std::move(before)](const PanelRequest&) {
        if (before)
            before();
        return PanelResult{true, {QUrl::fromLocalFile(path)}};
    };
}

PanelStep cancel()
{
    return [](const PanelRequest&) { return PanelResult{}; };
}

UserScript::UserScript()
{
    setPanelHandler([this](const PanelRequest& request) {
        panels << request;
        events << "panel: " + request.message;
        if (m_panelSteps.isEmpty()) {
            ++unexpectedPanels;
            return PanelResult{};
        }
        // The step leaves the queue before it runs, so it may itself call answerPanels without
        // destroying the function being executed.
        return m_panelSteps.takeFirst()(request);
    });
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([this](const AlertRequest& request) {
        alerts << request;
        events << "box: " + request.message;
        if (request.message == m_boxMessage) {
            // Only one message is scripted at a time. Once its steps run out, the box is counted
            // and gets its last button: index 2 of three.
            if (m_boxSteps.isEmpty()) {
                ++unansweredBoxes;
                return int(request.buttons.size()) - 1;
            }
            return m_boxSteps.takeFirst()(request);
        }
        return 0;
    });
}

UserScript::~UserScript()
{
    // Both handlers capture this, so they must be replaced before the object goes away.
    setPanelHandler({});
    setAlertHandler({});
}

void UserScript::clear()
{
    panels.clear();
    alerts.clear();
    events.clear();
    unexpectedPanels = 0;
    unansweredBoxes = 0;
    m_panelSteps.clear();
    m_boxMessage.clear();
    m_boxSteps.clear();
}

void UserScript::answerPanels(QList<PanelStep> steps) { m_panelSteps = std::move(steps); }

void UserScript::answerBoxes(const QString& message, QList<AlertStep> steps)
{
    m_boxMessage = message;
    m_boxSteps = std::move(steps);
}

QStringList UserScript::boxMessages() const
{
    QStringList messages;
    for (const AlertRequest& a : alerts)
        messages << a.message;
    return messages;
}

QStringList treeEntries(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << "/" + QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, so sorting is what makes two listings comparable.
    entries.sort();
    return entries;
}

void makeTree(const QString& root, quint32 seed)
{
    QRandomGenerator random(seed);
    // 307217 bytes: 150 blocks of 2048 and 17 bytes over, so the file ends inside a block. The
    // same seed gives the same bytes.
    QByteArray data(300 * 1024 + 17, Qt::Uninitialized);
    for (char& c : data)
        c = char(random.bounded(256));
    testsupport::writeFile(root + "/readme.txt", "seed " + QByteArray::number(seed) + "\n");
    testsupport::writeFile(root + "/empty.dat", {});
    testsupport::writeFile(root + "/.hidden", "hidden\n");
    testsupport::writeFile(root + "/Photos 2024/Été à la plage – a rather long name.txt", "sea\n");
    testsupport::writeFile(root + "/Photos 2024/raw/frame-0001.bin", data);
    testsupport::writeFile(root + "/deep/a/b/c/d/e/f/g/leaf.txt", "nine levels down\n");
    testsupport::makeDir(root + "/an empty folder");
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool jobIsOver(const Application& d) { return !d.jobs()->isRunning() && !d.jobs()->busyWindow(); }

void putDisc(const QString& driveFolder, const QString& medium, const QString& trayState)
{
    testsupport::writeFile(driveFolder + "/medium", medium.toUtf8() + "\n");
    // Removes the state an earlier call left, since an empty trayState writes no file.
    QFile::remove(driveFolder + "/tray");
    if (!trayState.isEmpty())
        testsupport::writeFile(driveFolder + "/tray", trayState.toUtf8() + "\n");
}

}  // namespace workflowtest
