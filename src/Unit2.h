// The break interval dialog: the break interval, manual or automatic re-arming, and
// the automatic re-arm delay, in whole minutes.
#pragma once

#include <classlib/Forms.h>
#include <classlib/Spin.h>
#include <classlib/StdCtrls.h>

class TForm2 : public cl::TForm {
  public:
    cl::TCSpinEdit* CSpinEdit1 = nullptr;
    cl::TLabel* Label1 = nullptr;
    cl::TLabel* Label2 = nullptr;
    cl::TCSpinEdit* CSpinEdit2 = nullptr;
    cl::TLabel* Label3 = nullptr;
    cl::TButton* Button1 = nullptr;
    cl::TButton* Button2 = nullptr;
    cl::TCheckBox* CheckBox2 = nullptr;
    cl::TRadioButton* RadioButton1 = nullptr;
    cl::TRadioButton* RadioButton3 = nullptr;

    void Button2Click(cl::TObject* Sender);
    void FormShow(cl::TObject* Sender);
    void Button1Click(cl::TObject* Sender);

    explicit TForm2(cl::TComponent* Owner);
    void ShowTracked();
    void HideTracked();
};

extern TForm2* Form2;
