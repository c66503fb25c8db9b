// The break cycle: counting down to a break, announcing it, and re-arming.
#include <string>

#include "Captions.h"
#include "Unit1.h"

std::int32_t MonitorMode;
std::int32_t totalCount;

namespace {
std::string TotalCountText() { return "Total count : " + std::to_string(totalCount); }

// The timer takes the stored milliseconds as they stand, unsigned.
unsigned IntervalFrom(std::int32_t ms) { return static_cast<unsigned>(ms); }
}  // namespace

void TForm1::SetNextMode() { MonitorMode = IsAutomatic(BreakSettings) ? AutoWait : ManualWait; }

void TForm1::Timer1Timer(cl::TObject*) {
    switch (MonitorMode) {
        case Starting:
            AddTrayIcon();
            Hide();
            SetNextMode();
            Button1->SetCaption(kCountdownButtonCaption);
            SetHeight(164);
            ArmTimer(BreakSettings.breakIntervalMs);
            break;
        case ManualWait:
            Timer1->SetEnabled(false);
            ++totalCount;
            Button1->SetCaption("再監視開始");
            ShowBreakWindow();
            break;
        case AutoWait:
            Timer1->SetEnabled(false);
            ++totalCount;
            Button1->SetCaption("ボタンでも再開始");
            ShowBreakWindow();
            Timer1->SetInterval(IntervalFrom(BreakSettings.recheckIntervalMs));
            MonitorMode = Recheck;
            Timer1->SetEnabled(true);
            break;
        case Recheck:
            Hide();
            SetNextMode();
            Button1->SetCaption(kCountdownButtonCaption);
            ArmTimer(BreakSettings.breakIntervalMs);
            break;
    }
}

void TForm1::ShowBreakWindow() {
    Label1->SetCaption("休憩時間");
    Label2->SetCaption(TotalCountText());
    ShowTracked();
    PlayBreakSound();
}

// The timer counts the whole interval from now on, whatever it was doing.
void TForm1::ArmTimer(std::int32_t intervalMs) {
    Timer1->SetEnabled(false);
    Timer1->SetInterval(IntervalFrom(intervalMs));
    Timer1->SetEnabled(true);
}

// The whole break interval runs from now on; the window, shown or not, is titled with
// the program's name again.
void TForm1::RestartCountdown() {
    Label1->SetCaption(kProgramName);
    ArmTimer(BreakSettings.breakIntervalMs);
}

void TForm1::Button1Click(cl::TObject*) {
    HideTracked();
    if (MonitorMode > Starting && MonitorMode < Recheck) RestartCountdown();
}

void TForm1::Open1Click(cl::TObject*) {
    Label1->SetCaption(kProgramName);
    Label2->SetCaption(totalCount != 0 ? TotalCountText() : std::string(kVersionLine));
    ShowTracked();
}
