// The program's one taskbar entry. On Windows it belongs to the hidden application
// window and shows while the library (or the program) shows that window; the forms,
// owned by it, never get entries of their own. Here the first form on show carries
// the entry while the application window counts as shown; every other form on show
// stands in front of it (transient for it) and, like a carrier without the application
// window, asks the desktop to leave it off the taskbar (_NET_WM_STATE_SKIP_TASKBAR).
#include <QWindow>

#include <algorithm>
#include <vector>

#include "desktop/x11/Taskbar.h"
#include "Widgets.h"
#include "desktop/x11/X11.h"

namespace cl::backend::qt {

namespace {

std::vector<FormWidget*> shownForms;  // in the order they were shown
bool applicationShown = false;

void SetSkipTaskbar(FormWidget* form, bool skip) { SetWindowState(form, "_NET_WM_STATE_SKIP_TASKBAR", skip); }

void Arrange() {
    std::erase_if(shownForms, [](FormWidget* form) { return !form->isVisible(); });
    if (shownForms.empty()) return;
    FormWidget* carrier = shownForms.front();
    SetSkipTaskbar(carrier, !applicationShown);
    if (QWindow* window = carrier->windowHandle()) window->setTransientParent(nullptr);
    for (std::size_t i = 1; i < shownForms.size(); ++i) {
        SetSkipTaskbar(shownForms[i], true);
        if (QWindow* window = shownForms[i]->windowHandle()) window->setTransientParent(carrier->windowHandle());
    }
}

}  // namespace

// Called before the form maps, so that its first state is already the right one.
void FormShowing(FormWidget* form) {
    if (std::find(shownForms.begin(), shownForms.end(), form) == shownForms.end()) shownForms.push_back(form);
    const bool carrier = shownForms.front() == form || !shownForms.front()->isVisible();
    SetSkipTaskbar(form, !(carrier && applicationShown));
}

void FormsChanged() { Arrange(); }

void ApplicationWindowShown(bool shown) {
    applicationShown = shown;
    Arrange();
}

void FormDestroyed(FormWidget* form) { std::erase(shownForms, form); }

}  // namespace cl::backend::qt
