// The main window: start-up window, break window, and owner of the timer.
#pragma once

#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>
#include <classlib/MPlayer.h>
#include <classlib/Menus.h>
#include <classlib/StdCtrls.h>
#include <classlib/WinApi.h>

#include <cstdint>

#include "Settings.h"

enum : std::int32_t { Starting = 0, ManualWait = 1, AutoWait = 2, Recheck = 3 };

// The state of the break cycle.
extern std::int32_t MonitorMode;
// Breaks announced since start.
extern std::int32_t totalCount;

class TForm1 : public cl::TForm {
  public:
    cl::TLabel* Label1 = nullptr;
    cl::TLabel* Label2 = nullptr;
    cl::TButton* Button1 = nullptr;
    cl::TTimer* Timer1 = nullptr;
    cl::TPopupMenu* PopupMenu1 = nullptr;
    cl::TMenuItem* Open1 = nullptr;
    cl::TMenuItem* Property1 = nullptr;
    cl::TMenuItem* Exit1 = nullptr;
    cl::TMenuItem* N1 = nullptr;
    cl::TMediaPlayer* MediaPlayer1 = nullptr;

    void Button1Click(cl::TObject* Sender);
    void Timer1Timer(cl::TObject* Sender);
    void Open1Click(cl::TObject* Sender);
    void FormClose(cl::TObject* Sender, cl::TCloseAction& Action);
    void Exit1Click(cl::TObject* Sender);
    void Property1Click(cl::TObject* Sender);
    void N1Click(cl::TObject* Sender);
    void MediaPlayer1Notify(cl::TObject* Sender);

    explicit TForm1(cl::TComponent* Owner);

    void ShowTracked();
    void HideTracked();
    bool SaveSettings();
    void ShowBreakWindow();
    // Counts the break interval down afresh, whatever the timer was doing, under the
    // program's name as the window's title.
    void RestartCountdown();
    // The break cycle goes on in the mode the break settings hold.
    void SetNextMode();
    // Plays one file (ANSI bytes, at most the 512 bytes of a settings entry) without
    // waiting for it; a file that cannot be opened raises EMCIDeviceError.
    void PlaySoundFile(const char* path);

  protected:
    void WndProc(cl::TMessage& Message) override;

  private:
    void WMTrayIcon(cl::TMessage& Message);
    void AddTrayIcon();
    void RemoveTrayIcon();
    void PlayStartupSound();
    void StopSound();
    void PlayBreakSound();
    void ArmTimer(std::int32_t intervalMs);

    bool trayIconShown_ = false;
};

// The tray icon's identifier and callback message.
constexpr unsigned kTrayIconId = 100;
constexpr unsigned kTrayCallbackMessage = cl::winapi::WM_USER + 1;

extern TForm1* Form1;
