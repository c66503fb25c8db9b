// Which of the forms on show carries the program's taskbar entry.
#pragma once

namespace cl::backend::qt {

class FormWidget;

void FormShowing(FormWidget* form);
void FormsChanged();
void ApplicationWindowShown(bool shown);
void FormDestroyed(FormWidget* form);

}  // namespace cl::backend::qt
