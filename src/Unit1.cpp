/*
 * Sets up the main window and clears up when it closes. The constructor binds the layout, loads
 * the settings, plays the start-up sound and only then starts the timer, whose ticks go to
 * Timer1Timer. Closing takes away the tray icon and stops the sound. The dialogs write their
 * changes to the settings file through SaveSettings.
 */
#include "Unit1.h"

#include "Captions.h"
#include "Tracking.h"

TForm1* Form1;

TForm1::TForm1(cl::TComponent* Owner) : cl::TForm(Owner) {
    LoadLayout("Form1", cl::LayoutBindings()
                            .Field("Label1", Label1)
                            .Field("Label2", Label2)
                            .Field("Button1", Button1)
                            .Field("Timer1", Timer1)
                            .Field("PopupMenu1", PopupMenu1)
                            .Field("Open1", Open1)
                            .Field("Property1", Property1)
                            .Field("Exit1", Exit1)
                            .Field("N1", N1)
                            .Field("MediaPlayer1", MediaPlayer1)
                            .Handler("Button1Click", this, &TForm1::Button1Click)
                            .Handler("Timer1Timer", this, &TForm1::Timer1Timer)
                            .Handler("Open1Click", this, &TForm1::Open1Click)
                            .Handler("FormClose", this, &TForm1::FormClose)
                            .Handler("Exit1Click", this, &TForm1::Exit1Click)
                            .Handler("Property1Click", this, &TForm1::Property1Click)
                            .Handler("N1Click", this, &TForm1::N1Click)
                            .Handler("MediaPlayer1Notify", this, &TForm1::MediaPlayer1Notify));
    SetWidth(360);
    SetHeight(128);
    // Stays off while the settings load and the sound starts, so that no tick runs Timer1Timer on
    // a half-built window.
    Timer1->SetEnabled(false);
    Label2->SetCaption(kVersionLine);
    SetCaption(kProgramTitle);
    cl::Application->SetTitle(kProgramTitle);
    LoadSettings();
    MediaPlayer1->SetDeviceType(cl::dtAutoSelect);
    PlayStartupSound();
    // The first tick comes 2000 ms, or two seconds, after the timer is switched on below.
    Timer1->SetInterval(2000);
    Timer1->SetEnabled(true);
}

void TForm1::Exit1Click(cl::TObject*) { Close(); }

// The close action is left as it was passed in, so the form closes in its default way.
void TForm1::FormClose(cl::TObject*, cl::TCloseAction&) {
    RemoveTrayIcon();
    StopSound();
}

bool TForm1::SaveSettings() { return WriteSettingsFile(); }

void TForm1::ShowTracked() { ShowTrackedForm(this); }
void TForm1::HideTracked() { HideTrackedForm(this); }
