// The notification-area icon, the program's one way in once the start-up window has
// gone, and its menu.
#include <cstring>

#include "Captions.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace cl::winapi;

void TForm1::AddTrayIcon() {
    NOTIFYICONDATAA data;
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = Handle();
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = cl::Application->Icon();
    lstrcpyA(data.szTip, cl::Utf8ToAnsi(kProgramTitle).value_or("Pauzaro 2.0.0").c_str());
    Shell_NotifyIconA(NIM_ADD, &data);
    trayIconShown_ = true;
}

void TForm1::RemoveTrayIcon() {
    NOTIFYICONDATAA data;
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = Handle();
    data.uID = kTrayIconId;
    data.uFlags = 0;
    Shell_NotifyIconA(NIM_DELETE, &data);
    trayIconShown_ = false;
}

// A restarted shell forgets its icons and announces its new taskbar: the icon, once
// added and not yet removed, is added again.
void TForm1::WndProc(cl::TMessage& Message) {
    static const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    if (Message.Msg == kTrayCallbackMessage) WMTrayIcon(Message);
    else if (Message.Msg == taskbarCreated && trayIconShown_) AddTrayIcon();
    else cl::TForm::WndProc(Message);
}

// Only a press of the right button opens the menu, at the cursor.
void TForm1::WMTrayIcon(cl::TMessage& Message) {
    if (Message.LParam != WM_RBUTTONDOWN) return;
    POINT at;
    GetCursorPos(&at);
    SetForegroundWindow(Handle());
    PopupMenu1->Popup(static_cast<int>(at.x), static_cast<int>(at.y));
}

void TForm1::Property1Click(cl::TObject*) { Form2->ShowTracked(); }
void TForm1::N1Click(cl::TObject*) { Form3->ShowTracked(); }
