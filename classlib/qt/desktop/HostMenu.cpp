// A notification area's host that draws the icon's menu itself tells the program of the
// user's choice over D-Bus (com.canonical.dbusmenu's Event or EventGroup, "clicked"),
// with the click's timestamp. Qt answers these calls itself and drops the timestamp, so
// the program looks at each call before Qt handles it, through the hook QtDBus keeps for
// its tools (QtUnpromised.h): a choice counts as the user's input to the program, at its
// time.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

#include "desktop/x11/Activation.h"
#include "desktop/HostMenu.h"
#include "Input.h"
#include "QtUnpromised.h"

namespace cl::backend::qt {

namespace {

void Chosen(std::uint32_t time) {
    UserInputArrived();
    HostMenuItemChosen(time);
}

// Event(id, eventId, data, timestamp); EventGroup([(id, eventId, data, timestamp)...]).
void OnIncomingCall(const QDBusMessage& call) {
    if (call.interface() != QLatin1String("com.canonical.dbusmenu")) return;
    const QList<QVariant> arguments = call.arguments();
    if (call.member() == QLatin1String("Event") && arguments.size() == 4) {
        if (arguments[1].toString() == QLatin1String("clicked")) Chosen(arguments[3].toUInt());
    } else if (call.member() == QLatin1String("EventGroup") && arguments.size() == 1) {
        const auto events = arguments[0].value<QDBusArgument>();
        events.beginArray();
        while (!events.atEnd()) {
            int id = 0;
            QString eventId;
            QDBusVariant data;
            uint time = 0;
            events.beginStructure();
            events >> id >> eventId >> data >> time;
            events.endStructure();
            if (eventId == QLatin1String("clicked")) Chosen(time);
        }
        events.endArray();
    }
}

}  // namespace

void WatchHostMenus() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    qDBusAddSpyHook(OnIncomingCall);
}

}  // namespace cl::backend::qt
