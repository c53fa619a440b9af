#pragma once

#include <QObject>
#include <QPointer>

// The lifetime of the program's single objects (every shared() QObject: the controller, the
// settings, the AI configuration, the character store, ...): each is made on first use, once
// the application object exists, and belongs to it. They are destroyed together, newest first,
// as the application object begins to go: after the windows and views made in main() that use
// them, and before the Qt they use. A later call of shared() makes a fresh one.
namespace AppOwned {

// Hands the object to the application object and returns it.
QObject *adopt(QObject *object);

// The one instance of T for this application object, made by `make` on first use.
template <typename T, typename Make>
T &instance(QPointer<T> &slot, Make make) {
    if (!slot)
        slot = static_cast<T *>(adopt(make()));
    return *slot;
}

} // namespace AppOwned
