// The Data list's items: folders and single files, measured on the worker.

#include "app/AppDelegate.h"

#include "app/Settings.h"
#include "compilation/DroppedItems.h"
#include "compilation/FolderSize.h"
#include "compilation/SizeText.h"
#include "ui/Panel.h"

#include <QtConcurrent>

void AppDelegate::OnActionDataAddFiles()
{
    PanelRequest panel;
    panel.remembers = SettingsKeys::PanelDataFiles;
    panel.canChooseFiles = true;
    panel.canChooseDirectories = false;
    panel.allowsMultipleSelection = true;
    const PanelResult chosen = runOpenPanel(panel);
    if (!chosen.ok || chosen.urls.isEmpty())
        return;
    QList<DroppedItem> items;
    for (const QUrl& url : chosen.urls)
        items << DroppedItem{url.toLocalFile(), true};
    addDataItems(items);
}

void AppDelegate::addDataItems(const QList<DroppedItem>& items)
{
    if (items.isEmpty())
        return;
    // A large tree takes a while to measure: the worker does it with the adding sheet up, its
    // bar turning, so the window never freezes. The records come in together, in order.
    st.windowUniqueProgress.reset(new Window_Unique_Progress(st.window));
    st.windowUniqueProgress->progressBar->setRange(0, 0);
    st.windowUniqueProgress->open();
    (void)QtConcurrent::run(&m_workers, [this, items] {
        QList<NodeDataFolder> records;
        for (const DroppedItem& item : items) {
            std::shared_ptr<const CarriedFiles> carried = carriedByItem(item.path);
            const quint64 bytes = carriedBytes(*carried);
            records.append({item.path, kilobytesOf(bytes), sizeText(bytes), item.isFile, bytes, std::move(carried)});
        }
        QMetaObject::invokeMethod(this, [this, records] {
            st.arrayDataFolders.append(records);
            if (st.windowUniqueProgress) {
                st.windowUniqueProgress->hide();
                st.windowUniqueProgress.reset();
            }
            refreshTableDataFolders();
        }, Qt::QueuedConnection);
    });
}
