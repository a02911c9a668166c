// The files and folders the program is given when it starts ("tarnovix %U" from the desktop
// entry, or paths typed after "tarnovix"): they go onto the list of their kind through the same
// adding jobs as the Add commands.

#include "gui/controller/AppDelegate.h"

#include "core/compilation/OpenedItems.h"
#include "core/compilation/PathBytes.h"
#include "gui/dialogs/Alert.h"

void AppDelegate::openItems(const QStringList& arguments, const QString& workingFolder)
{
    if (arguments.isEmpty() || refusesDropWhileBusy())
        return;
    const OpenedItems opened = planOpenedItems(arguments, workingFolder);
    struct Target {
        int tab;
        const char* name;
    };
    Target target{-1, ""};
    switch (opened.list) {
    case OpenedList::Audio: target = {0, "Audio"}; break;
    case OpenedList::Video: target = {1, "Video"}; break;
    case OpenedList::Data: target = {2, "Data"}; break;
    case OpenedList::None: break;
    }
    if (target.tab >= 0)
        selectCompilationTab(target.tab);
    if (!opened.plan.refused.isEmpty()) {
        const QString message =
            target.tab < 0 ? QStringLiteral("Nothing given could be opened.")
            : opened.plan.items.isEmpty()
                ? QStringLiteral("Nothing given was added to the %1 list.").arg(QLatin1String(target.name))
                : QStringLiteral("Not everything given was added to the %1 list.").arg(QLatin1String(target.name));
        showAlert(message, opened.plan.refused.join('\n'), {QStringLiteral("Close")}, AlertStyle::Warning);
    }
    if (opened.plan.items.isEmpty())
        return;
    if (opened.list == OpenedList::Data) {
        addDataItems(opened.plan.items);
        return;
    }
    QList<QUrl> urls;
    for (const DroppedItem& item : opened.plan.items)
        urls << urlOfPath(item.path);
    startAddingJob(urls, opened.list == OpenedList::Video ? MediaTab::Video : MediaTab::Audio);
}
