#include "Unit3.h"

#include "Tracking.h"

TForm3* Form3;

TForm3::TForm3(cl::TComponent* Owner) : cl::TForm(Owner) { LoadLayout("Form3", cl::LayoutBindings()); }

void TForm3::ShowTracked() { ShowTrackedForm(this); }
void TForm3::HideTracked() { HideTrackedForm(this); }
