/*
 * Keeps the program's event sink, null until SetEventSink first sets it.
 */
#include "Win32.h"

namespace cl::backend {

namespace {
EventSink* eventSink = nullptr;
}  // namespace

void SetEventSink(EventSink* sink) { eventSink = sink; }

EventSink* win32::Sink() { return eventSink; }

}  // namespace cl::backend
