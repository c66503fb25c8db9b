// Forms are top-level windows; the application window is no window at all here.
#include <QCloseEvent>
#include <QGuiApplication>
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
