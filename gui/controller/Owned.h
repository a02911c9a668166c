#pragma once
// A secondary window's controller, owned while its window is shown. Emptying the owner
// releases it on the next turn of the event loop, so a window may close itself from one of
// its own buttons.

#include <QObject>

#include <memory>

struct DeleteLater {
    void operator()(QObject* object) const
    {
        if (object)
            object->deleteLater();
    }
};
template <class T>
using Owned = std::unique_ptr<T, DeleteLater>;
