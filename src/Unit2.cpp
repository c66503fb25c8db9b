#include "Unit2.h"

#include "Tracking.h"
#include "Unit1.h"

TForm2* Form2;

namespace {
constexpr std::int32_t kMsPerMinute = 60000;
}

TForm2::TForm2(cl::TComponent* Owner) : cl::TForm(Owner) {
    LoadLayout("Form2", cl::LayoutBindings()
                            .Field("CSpinEdit1", CSpinEdit1)
                            .Field("Label1", Label1)
                            .Field("Label2", Label2)
                            .Field("CSpinEdit2", CSpinEdit2)
                            .Field("Label3", Label3)
                            .Field("Button1", Button1)
                            .Field("Button2", Button2)
                            .Field("CheckBox2", CheckBox2)
                            .Field("RadioButton1", RadioButton1)
                            .Field("RadioButton3", RadioButton3)
                            .Handler("Button2Click", this, &TForm2::Button2Click)
                            .Handler("FormShow", this, &TForm2::FormShow)
                            .Handler("Button1Click", this, &TForm2::Button1Click));
}

void TForm2::ShowTracked() { ShowTrackedForm(this); }
void TForm2::HideTracked() { HideTrackedForm(this); }

// Stored values are shown truncated to whole minutes; the spin edits bring them into
// their ranges.
void TForm2::FormShow(cl::TObject*) {
    CSpinEdit1->SetValue(BreakSettings.breakIntervalMs / kMsPerMinute);
    CSpinEdit2->SetValue(BreakSettings.recheckIntervalMs / kMsPerMinute);
    RadioButton3->SetChecked(IsAutomatic(BreakSettings));
}

// The values are stored and saved first; the mode follows the radio buttons whether or
// not the save succeeded. "この設定をただちに有効にする" checked, the countdown starts
// afresh with the new interval in either mode; unchecked, the countdown running goes on,
// and the new values count from the next time the break cycle arms its timer.
void TForm2::Button1Click(cl::TObject*) {
    BreakSettings.breakIntervalMs = static_cast<std::int32_t>(std::int64_t{CSpinEdit1->Value()} * kMsPerMinute);
    BreakSettings.recheckIntervalMs = static_cast<std::int32_t>(std::int64_t{CSpinEdit2->Value()} * kMsPerMinute);
    BreakSettings.autoRecheck = RadioButton3->Checked() ? 1 : 0;
    Form1->SaveSettings();
    Form1->SetNextMode();
    if (CheckBox2->Checked()) Form1->RestartCountdown();
    HideTracked();
}

void TForm2::Button2Click(cl::TObject*) { HideTracked(); }
