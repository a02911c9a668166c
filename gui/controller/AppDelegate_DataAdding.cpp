// The Data list's items: folders and single files, measured on the worker.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/OperationWindows.h"

#include "core/settings/Settings.h"
#include "core/compilation/DroppedItems.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"
#include "gui/dialogs/Panel.h"

#include <QtConcurrent>

#include <atomic>
#include <memory>

void AppDelegate::OnActionDataAddFiles()
{
    PanelRequest panel;
    panel.remembers = SettingsKeys::panelDataFiles;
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
    // bar turning, so the window never freezes. The records come in together, in order. The
    // sheet's Cancel closes it at once and leaves the list as it was; the worker stops at the
    // next item and what it measured is dropped.
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    st.windowUniqueProgress.reset(new ProgressDialog(st.window));
    const QPointer<ProgressDialog> sheet = st.windowUniqueProgress.get();
    sheet->progressBar->setRange(0, 0);
    sheet->setCancellable(true);
    connect(sheet, &ProgressDialog::cancelRequested, this, [this, sheet, cancelled] {
        cancelled->store(true);
        if (sheet && st.windowUniqueProgress.get() == sheet) {
            st.windowUniqueProgress->hide();
            st.windowUniqueProgress.reset();
        }
    });
    sheet->open();
    (void)QtConcurrent::run(&m_workers, [this, items, sheet, cancelled] {
        QList<DataItem> records;
        for (const DroppedItem& item : items) {
            if (cancelled->load())
                break;
            std::shared_ptr<const CarriedFiles> carried = carriedByItem(item.path);
            const quint64 bytes = carriedBytes(*carried);
            records.append({item.path, kilobytesOf(bytes), sizeText(bytes), item.isFile, bytes, std::move(carried)});
        }
        QMetaObject::invokeMethod(this, [this, records, sheet, cancelled] {
            if (cancelled->load())
                return;
            if (sheet && st.windowUniqueProgress.get() == sheet) {
                st.windowUniqueProgress->hide();
                st.windowUniqueProgress.reset();
            }
            m_dataList.append(records);
        }, Qt::QueuedConnection);
    });
}
