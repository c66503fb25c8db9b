#include "Unit1.h"

#include "Tracking.h"

TForm1* Form1;

TForm1::TForm1(cl::TComponent* Owner) : cl::TForm(Owner) {
    LoadLayout("Form1", cl::LayoutBindings()
                            .Field("Label1", Label1)
                            .Field("Label2", Label2)
                            .Field("Button1", Button1)
                            .Field("Timer1", Timer1)
                            .Handler("Button1Click", this, &TForm1::Button1Click)
                            .Handler("Timer1Timer", this, &TForm1::Timer1Timer)
                            .Handler("FormClose", this, &TForm1::FormClose));
    SetWidth(360);
    SetHeight(128);
    Timer1->SetEnabled(false);
    Label2->SetCaption("Quellmark 2.0.0");
    SetCaption("パウザロ 2.0.0");
    cl::Application->SetTitle("パウザロ 2.0.0");
    LoadSettings();
    PlayStartupSound();
    Timer1->SetInterval(2000);
    Timer1->SetEnabled(true);
}

void TForm1::Exit1Click(cl::TObject*) { Close(); }

void TForm1::FormClose(cl::TObject*, cl::TCloseAction&) {
    RemoveTrayIcon();
    StopSound();
}

bool TForm1::SaveSettings() { return WriteSettingsFile(); }

void TForm1::ShowTracked() { ShowTrackedForm(this); }
void TForm1::HideTracked() { HideTrackedForm(this); }

// The notification-area icon and the sounds come with their own parts of the program.
void TForm1::AddTrayIcon() {}
void TForm1::RemoveTrayIcon() {}
void TForm1::PlayStartupSound() {}
void TForm1::StopSound() {}
void TForm1::PlayBreakSound() {}
