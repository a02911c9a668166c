#include "gui/widgets/ListDropFilter.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

DropContents dropContentsOf(const QMimeData& data)
{
    DropContents c;
    c.urls = data.urls();
    c.hasText = data.hasText();
    c.hasImage = data.hasImage();
    c.hasHtml = data.hasHtml();
    return c;
}

ListDropFilter::ListDropFilter(QAbstractItemView* view, DropHandler onDrop)
    : QObject(view), m_view(view), m_onDrop(std::move(onDrop))
{
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

bool ListDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the viewport also has events while the view is being destroyed, when
    // the view can no longer be asked for its viewport.
    const QEvent::Type type = event->type();
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) ||
        watched != m_view->viewport())
        return false;
    auto* drag = static_cast<QDropEvent*>(event);  // QDragEnterEvent and QDragMoveEvent are drop events
    const QMimeData* data = drag->mimeData();
    if (data && m_view->model() && m_view->model()->canDropMimeData(data, Qt::MoveAction, -1, -1, QModelIndex()))
        return false;
    // Everything else is taken as a copy, so that the drop arrives and is answered.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop && data) {
        QTimer::singleShot(0, this, [handler = m_onDrop, contents = dropContentsOf(*data)] { handler(contents); });
    }
    return true;
}
