/*
 * Ties the library's handles to Qt objects. A handle is the object's address: Register enters it
 * in the live set, the object's destroyed signal takes it out, and ObjectOf answers null for a
 * handle the set lacks.
 */
#include <QCoreApplication>
#include <QMetaObject>

#include <unordered_set>

#include "QtBackend.h"

namespace cl::backend {

namespace {
EventSink* eventSink = nullptr;
// Never destroyed: objects torn down during exit must still be forgotten.
auto& live = *new std::unordered_set<Handle>;
}  // namespace

void SetEventSink(EventSink* sink) { eventSink = sink; }

namespace qt {

EventSink* Sink() { return eventSink; }

Handle ToHandle(const QObject* object) { return reinterpret_cast<Handle>(object); }

QObject* ObjectOf(Handle handle) {
    return handle && live.contains(handle) ? reinterpret_cast<QObject*>(handle) : nullptr;
}

Handle Register(QObject* object) {
    const Handle handle = ToHandle(object);
    live.insert(handle);
    QObject::connect(object, &QObject::destroyed, [handle] { live.erase(handle); });
    return handle;
}

// Queued even on the application's own thread, so the call runs from the event loop, after Post
// has returned.
void Post(std::function<void()> call) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

}  // namespace qt

}  // namespace cl::backend
