#include "Tracking.h"

#include <classlib/Forms.h>
#include <classlib/WinApi.h>

std::int32_t visibleWindowCount;

// The form is shown before the entry, and the entry hidden before the form: the class
// library's own rule for its application window depends on that order.
void ShowTrackedForm(cl::TForm* form) {
    form->Show();
    cl::Application->SetShowMainForm(true);
    cl::winapi::ShowWindow(cl::Application->Handle(), cl::winapi::SW_SHOW);
    ++visibleWindowCount;
}

void HideTrackedForm(cl::TForm* form) {
    if (--visibleWindowCount == 0) {
        cl::winapi::ShowWindow(cl::Application->Handle(), cl::winapi::SW_HIDE);
        cl::Application->SetShowMainForm(false);
    }
    form->Hide();
}
