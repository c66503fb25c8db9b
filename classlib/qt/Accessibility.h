// Forms and controls as assistive technology sees them: see Accessibility.cpp.
#pragma once

class QWidget;

namespace cl::backend::qt {

// Gives the library's forms, radio buttons and spin edits their own accessible
// interfaces (once; the forms call it).
void InstallAccessibility();
// Names each edit and spin edit of a form after the label that stands for it.
void NameFieldsFromLabels(QWidget* form);

}  // namespace cl::backend::qt
