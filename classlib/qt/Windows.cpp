// The calls that work on any handle the library holds: forms, their controls and the
// application window.
#include <QAbstractButton>
#include <QWindow>

#include <algorithm>

#include "desktop/x11/Activation.h"
#include "desktop/x11/Front.h"
#include "Input.h"
#include "desktop/x11/Placement.h"
#include "desktop/x11/Taskbar.h"
#include "QtUnpromised.h"
#include "desktop/x11/Unfocused.h"
#include "Widgets.h"

namespace cl::backend {

using namespace qt;

namespace {

QString TextOf(QObject* object) {
    if (auto* app = qobject_cast<ApplicationWindow*>(object)) return app->title;
    if (auto* spin = qobject_cast<SpinEditControl*>(object)) return spin->edit()->text();
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(object)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->text();
    if (auto* form = qobject_cast<FormWidget*>(object)) return form->windowTitle();
    return {};
}

// A window that takes the keyboard comes to the front as the active window; any other
// is held in front of the user's work without it.
void InFrontUnless(QWidget* window, bool activate) {
    if (activate) BringForward(window);
    else HoldInFront(window);
}

// A window the desktop minimised comes back when the program shows it or brings it
// forward: on Windows the forms have no minimise box, and the program expects to be seen.
void Restore(QWidget* window) {
    if (window->windowState() & Qt::WindowMinimized) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

}  // namespace

void DestroyWindow(Handle window) {
    QObject* object = ObjectOf(window);
    if (!object) return;
    if (auto* form = qobject_cast<FormWidget*>(object)) FormDestroyed(form);
    delete object;
}

void SetText(Handle window, const std::string& text) {
    QObject* object = ObjectOf(window);
    const QString value = ToQString(text);
    if (auto* app = qobject_cast<ApplicationWindow*>(object)) app->title = value;
    else if (auto* spin = qobject_cast<SpinEditControl*>(object)) spin->edit()->setText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(object)) edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(object)) label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(object)) button->setText(value);
    else if (auto* form = qobject_cast<FormWidget*>(object)) form->setWindowTitle(value);
}

std::string GetText(Handle window) { return ToUtf8(TextOf(ObjectOf(window))); }

// Forms take outer bounds on the screen, their controls client coordinates.
void SetBounds(Handle window, const Rect& bounds) {
    if (auto* form = As<FormWidget>(window)) {
        const Frame& f = form->frame;
        const QSize client(std::max(0, bounds.width - f.left - f.right), std::max(0, bounds.height - f.top - f.bottom));
        if (form->minimumSize() == form->maximumSize()) form->setFixedSize(client);
        form->setGeometry(bounds.left + f.left, bounds.top + f.top, client.width(), client.height());
        RememberPlace(form);
        return;
    }
    if (auto* control = As<QWidget>(window)) control->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

Rect GetBounds(Handle window) {
    if (auto* form = As<FormWidget>(window)) {
        const Frame& f = form->frame;
        const QRect client = form->geometry();
        return {client.left() - f.left, client.top() - f.top, client.width() + f.left + f.right,
                client.height() + f.top + f.bottom};
    }
    if (auto* control = As<QWidget>(window)) {
        const QRect area = control->geometry();
        return {area.left(), area.top(), area.width(), area.height()};
    }
    return {};
}

bool ShowWindow(Handle window, ShowCommand command) {
    QObject* object = ObjectOf(window);
    if (auto* app = qobject_cast<ApplicationWindow*>(object)) {
        const bool wasVisible = std::exchange(app->visible, command != ShowCommand::Hide);
        ApplicationWindowShown(app->visible);
        return wasVisible;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return false;
    const bool wasVisible = widget->isWindow() ? widget->isVisible() : !widget->isHidden();
    if (command == ShowCommand::Hide) {
        if (widget->isWindow() && wasVisible) RememberPlace(widget);
        widget->hide();
    } else if (!widget->isWindow()) {
        widget->show();
    } else {
        const bool activate = command == ShowCommand::Show && MayTakeForeground();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        // Qt tells the window system of the attribute only when it creates the window; a
        // window shown again needs it told anew, or the window manager may activate it.
        if (QWindow* handle = widget->windowHandle()) handle->setProperty(kShowWithoutActivatingProperty, !activate);
        if (auto* form = qobject_cast<FormWidget*>(widget); form && !wasVisible) {
            FormShowing(form);
            RestorePlace(form);
        }
        Restore(widget);
        InFrontUnless(widget, activate);
        if (activate) widget->show();
        else ShowUnfocused(widget);
        WindowShown();
        if (activate) Activate(widget);
    }
    if (qobject_cast<FormWidget*>(widget)) FormsChanged();
    return wasVisible;
}

bool IsWindowVisible(Handle window) {
    QObject* object = ObjectOf(window);
    if (auto* app = qobject_cast<ApplicationWindow*>(object)) return app->visible;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->isVisible();
}

void BringToFront(Handle window, ShowCommand how) {
    auto* form = As<FormWidget>(window);
    if (!form || !form->isVisible()) return;
    Restore(form);
    const bool activate = how == ShowCommand::Show && MayTakeForeground();
    if (activate) form->raise();
    InFrontUnless(form, activate);
    if (activate) Activate(form);
}

// A disabled form keeps its look, as on Windows: its controls do not turn grey, only the
// user's input no longer reaches it (Input.cpp), nor a close request (Forms.cpp).
void EnableWindow(Handle window, bool enabled) {
    QObject* object = ObjectOf(window);
    if (auto* form = qobject_cast<FormWidget*>(object)) form->ownEnabled = enabled;
    else if (auto* control = qobject_cast<QWidget*>(object)) control->setEnabled(enabled);
}

bool IsWindowEnabled(Handle window) {
    QObject* object = ObjectOf(window);
    if (auto* form = qobject_cast<FormWidget*>(object)) return form->ownEnabled;
    if (auto* control = qobject_cast<QWidget*>(object)) return !control->testAttribute(Qt::WA_ForceDisabled);
    return object != nullptr;
}

void SetFocus(Handle control) {
    auto* widget = As<QWidget>(control);
    if (widget && widget->focusPolicy() != Qt::NoFocus) widget->setFocus(Qt::OtherFocusReason);
}

// The font colour shows on labels, check boxes and radio buttons, as on Windows.
void SetFont(Handle control, const FontDesc& font) {
    auto* widget = As<QWidget>(control);
    if (!widget || widget->isWindow()) return;  // a form's own font only serves as its controls' default
    widget->setFont(ToQFont(font));
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        SetColor(widget, QPalette::WindowText, font.color);
    }
}

}  // namespace cl::backend
