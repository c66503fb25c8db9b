// The sound schedule dialog.
#pragma once

#include <classlib/Forms.h>

class TForm3 : public cl::TForm {
  public:
    explicit TForm3(cl::TComponent* Owner);
    void ShowTracked();
    void HideTracked();
};

extern TForm3* Form3;
