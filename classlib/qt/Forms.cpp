// Forms are top-level windows; the application window is no window at all here.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>

#include "Widgets.h"

namespace cl::backend {

using namespace qt;

namespace qt {

// Each widget sets one role of its own at most (a form its face, a control its text), so
// a system colour simply drops the widget's own palette: the role is the desktop's again.
void SetColor(QWidget* widget, QPalette::ColorRole role, std::uint32_t color) {
    if (IsSystemColor(color)) {
        widget->setPalette(QPalette());
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    widget->setPalette(palette);
}

// The frame of a Windows form of that border: the bounds the library works with are
// outer bounds, so that client areas come out as large as the layouts say.
Frame FrameOf(BorderStyle border) {
    return border == BorderStyle::Dialog ? Frame{3, 22, 3, 3} : Frame{4, 23, 4, 4};
}

// Only the window manager draws the frame; a form without system menu gets no close box.
FormWidget::FormWidget(const FormDesc& desc) : frame(FrameOf(desc.border)) {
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

// "Close" from the window manager asks the library, which decides.
void FormWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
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
