// Where a form shows again: see Placement.cpp.
#pragma once

class QWidget;

namespace cl::backend::qt {

// The form's place on screen now (the program has placed it, or it is about to hide).
void RememberPlace(QWidget* form);
// Puts a form about to show where it was remembered.
void RestorePlace(QWidget* form);

}  // namespace cl::backend::qt
