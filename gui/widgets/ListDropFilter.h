#pragma once
// Takes what is dragged onto a list from outside it (a file manager's files, text, anything)
// so that the drop comes to the controller, which adds it or says why not. A drag the list's
// own model takes (its rows moved within it) goes on to the view as usual.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QAbstractItemView;
class QMimeData;

// What a drop carried, kept after the drag's own data is gone.
struct DropContents {
    QList<QUrl> urls;
    bool hasText = false;
    bool hasImage = false;
    bool hasHtml = false;
};
DropContents dropContentsOf(const QMimeData& data);

class ListDropFilter : public QObject {
public:
    using DropHandler = std::function<void(const DropContents&)>;
    // Watches the view's viewport; onDrop runs on a later turn of the event loop, after the
    // drag has ended, so that its boxes and sheets never hold the drag source up.
    ListDropFilter(QAbstractItemView* view, DropHandler onDrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
    DropHandler m_onDrop;
};
