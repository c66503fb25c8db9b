// A form shows again where it was last: where the program placed it, or where the user
// left it. Some window managers (mutter, marco) give a window they withdraw back to the
// root window at their frame's origin, a title bar above the client's own place; Qt
// takes that for the form's place, and a form shown again from there would climb the
// screen by a title bar at every showing. So the place is taken while the form still
// shows, and given back to it before it shows again.
#include "desktop/x11/Placement.h"

#include <QRect>
#include <QWidget>

#include <map>

namespace cl::backend::qt {

namespace {

std::map<QWidget*, QRect>& Places() {
    static auto& places = *new std::map<QWidget*, QRect>;
    return places;
}

}  // namespace

void RememberPlace(QWidget* form) {
    auto [entry, added] = Places().insert_or_assign(form, form->geometry());
    if (added) QObject::connect(form, &QObject::destroyed, [form] { Places().erase(form); });
}

void RestorePlace(QWidget* form) {
    auto found = Places().find(form);
    if (found != Places().end() && form->geometry() != found->second) form->setGeometry(found->second);
}

}  // namespace cl::backend::qt
