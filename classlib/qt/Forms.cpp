// Forms are top-level windows; the application window is no window at all here.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>

#include "Accessibility.h"
#include "Input.h"
#include "Widgets.h"

namespace cl::backend {

using namespace qt;

namespace qt {

// The frame of a Windows form of that border: the bounds the library works with are
// outer bounds, so that client areas come out as large as the layouts say.
Frame FrameOf(BorderStyle border) {
    return border == BorderStyle::Dialog ? Frame{3, 22, 3, 3} : Frame{4, 23, 4, 4};
}

// Only the window manager draws the frame; a form without system menu gets no close box.
FormWidget::FormWidget(const FormDesc& desc) : frame(FrameOf(desc.border)), border(desc.border), faceColor(desc.color) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (desc.systemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (desc.border == BorderStyle::Sizeable) flags |= Qt::WindowMinMaxButtonsHint;
    }
    setWindowFlags(flags);
    setWindowTitle(ToQString(desc.caption));
    SetColor(this, QPalette::Window, desc.color);
    setAutoFillBackground(true);
    setFont(ToQFont(desc.font));
}

// "Close" from the window manager (its close box, Alt+F4, a taskbar's close) asks the
// library, which decides, as Windows' WM_CLOSE does; a disabled form does not hear it.
void FormWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!ownEnabled) return;
    const Handle handle = ToHandle(this);
    Deliver([&](EventSink& sink) { sink.CloseRequested(handle); });
}

// Enter and Escape that the focused control leaves alone (edits and spin edits, check
// boxes and radio buttons do; a push button takes Enter itself) are the library's to
// answer, as a dialog's are. The control named is the library's: a spin edit for the
// field inside it.
void FormWidget::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((!enter && event->key() != Qt::Key_Escape) || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat()) return;
    QWidget* focused = focusWidget();
    while (focused && focused != this && !ObjectOf(ToHandle(focused))) focused = focused->parentWidget();
    const Handle handle = ToHandle(focused ? focused : this);
    const DialogKey key = enter ? DialogKey::Enter : DialogKey::Escape;
    Deliver([&](EventSink& sink) { sink.DialogKeyPressed(handle, key); });
}

}  // namespace qt

Handle CreateApplicationWindow(const std::string& title) {
    auto* window = new ApplicationWindow;
    window->title = ToQString(title);
    return Register(window);
}

Handle CreateFormWindow(const FormDesc& desc) {
    WatchUserInput();
    InstallAccessibility();
    auto* form = new FormWidget(desc);
    const Handle handle = Register(form);
    SetBounds(handle, desc.bounds);
    if (desc.border == BorderStyle::Dialog) form->setFixedSize(form->size());
    return handle;
}

Rect OuterFromClient(const FormDesc& desc, int clientWidth, int clientHeight) {
    const Frame frame = FrameOf(desc.border);
    return {desc.bounds.left, desc.bounds.top, clientWidth + frame.left + frame.right,
            clientHeight + frame.top + frame.bottom};
}

Rect PrimaryScreenRect() {
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    return {area.left(), area.top(), area.width(), area.height()};
}

Rect DesktopRect() {
    const QRect area = QGuiApplication::primaryScreen()->virtualGeometry();
    return {area.left(), area.top(), area.width(), area.height()};
}

}  // namespace cl::backend
