// The break interval dialog.
#pragma once

#include <classlib/Forms.h>

class TForm2 : public cl::TForm {
  public:
    explicit TForm2(cl::TComponent* Owner);
    void ShowTracked();
    void HideTracked();
};

extern TForm2* Form2;
