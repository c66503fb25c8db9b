// The layouts' colours on Qt's palettes, and what a system colour means under a theme.
//
// A system colour follows the desktop's theme only where everything around it does. A
// theme chooses its text colours for its own faces: light text for a dark face, dark
// for a light one. A face the layout fixes (the yellow start-up and break window) stays
// what it is under any theme, so the text on it keeps the system colour's classic
// value, black window text on yellow. Windows does the same: its dark mode is a choice
// of the applications' look and leaves the classic system colours alone, so a window
// painted in a fixed colour with the window-text colour stays black on yellow there. The
// dialogs, whose faces are the button face, take face and text from the theme together.
#include <QPalette>

#include <optional>

#include "Widgets.h"

namespace cl::backend::qt {

namespace {

QColor FromColorRef(std::uint32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Windows' classic values of the system colours that text is drawn in.
std::optional<QColor> ClassicSystemColor(int index) {
    constexpr int kWindow = 5, kWindowText = 8, kButtonFace = 15, kButtonText = 18;
    switch (index) {
    case kWindow: return QColor(255, 255, 255);
    case kWindowText:
    case kButtonText: return QColor(0, 0, 0);
    case kButtonFace: return QColor(240, 240, 240);
    default: return std::nullopt;
    }
}

// The face a control is drawn on: its form's own colour, or none when the form takes its
// face from the desktop.
bool OnFixedFace(const QWidget* widget) {
    if (widget->isWindow()) return false;
    const auto* form = qobject_cast<const FormWidget*>(widget->window());
    return form && !IsSystemColor(form->faceColor);
}

}  // namespace

// Each widget sets one role of its own at most (a form its face, a control its text), so
// a system colour the theme may give simply drops the widget's own palette: the role is
// the desktop's again, and Qt repaints it by itself when the user changes the theme.
void SetColor(QWidget* widget, QPalette::ColorRole role, std::uint32_t color) {
    std::optional<QColor> value;
    if (!IsSystemColor(color)) value = FromColorRef(color);
    else if (OnFixedFace(widget)) value = ClassicSystemColor(SystemColorIndex(color));
    if (!value) {
        widget->setPalette(QPalette());
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(role, *value);
    widget->setPalette(palette);
}

}  // namespace cl::backend::qt
