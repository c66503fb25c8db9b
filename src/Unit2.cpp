#include "Unit2.h"

#include "Tracking.h"

TForm2* Form2;

TForm2::TForm2(cl::TComponent* Owner) : cl::TForm(Owner) { LoadLayout("Form2", cl::LayoutBindings()); }

void TForm2::ShowTracked() { ShowTrackedForm(this); }
void TForm2::HideTracked() { HideTrackedForm(this); }
