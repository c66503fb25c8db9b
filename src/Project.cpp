// The program's entry point: creates the three windows, keeps the application off the
// taskbar, and runs the message loop until the main window is closed. One copy runs per
// settings file: a later start brings the running copy's window up, as "ウィンドウを開く"
// does, and ends at once.
#include <classlib/Entry.h>
#include <classlib/Forms.h>
#include <classlib/WinApi.h>

#include "Settings.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

int ProgramEntry() {
    try {
        cl::Application->Initialize();
        if (cl::Application->HandOverToRunningCopy(SettingsFilePath())) return 0;
        cl::Application->CreateForm(Form1);
        cl::Application->CreateForm(Form2);
        cl::Application->CreateForm(Form3);
        cl::Application->OnAnotherStart = [](cl::TObject* Sender) {
            // The start was the user's act: as before the tray menu, the program takes the
            // foreground, so that the window it opens is the active one.
            cl::winapi::SetForegroundWindow(Form1->Handle());
            Form1->Open1Click(Sender);
        };
        cl::winapi::ShowWindow(cl::Application->Handle(), cl::winapi::SW_HIDE);
        cl::Application->SetShowMainForm(false);
        cl::Application->Run();
    } catch (const cl::Exception& error) {
        cl::Application->ShowException(error);
    }
    return 0;
}
