// The program's entry point: creates the three windows, keeps the application off the
// taskbar, and runs the message loop until the main window is closed.
#include <classlib/Entry.h>
#include <classlib/Forms.h>
#include <classlib/WinApi.h>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

int ProgramEntry() {
    try {
        cl::Application->Initialize();
        cl::Application->CreateForm(Form1);
        cl::Application->CreateForm(Form2);
        cl::Application->CreateForm(Form3);
        cl::winapi::ShowWindow(cl::Application->Handle(), cl::winapi::SW_HIDE);
        cl::Application->SetShowMainForm(false);
        cl::Application->Run();
    } catch (const cl::Exception& error) {
        cl::Application->ShowException(error);
    }
    return 0;
}
