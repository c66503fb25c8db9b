// The break cycle: counting down to a break, announcing it, and re-arming.
#include <string>

#include "Unit1.h"

std::int32_t MonitorMode;
std::int32_t totalCount;

namespace {
std::string TotalCountText() { return "Total count : " + std::to_string(totalCount); }

// The timer takes the stored milliseconds as they stand, unsigned.
unsigned IntervalFrom(std::int32_t ms) { return static_cast<unsigned>(ms); }
}  // namespace

void TForm1::SetNextMode() { MonitorMode = BreakSettings.autoRecheck ? AutoWait : ManualWait; }

void TForm1::Timer1Timer(cl::TObject*) {
    switch (MonitorMode) {
        case Starting:
            AddTrayIcon();
            Hide();
            Timer1->SetEnabled(false);
            Timer1->SetInterval(IntervalFrom(BreakSettings.breakIntervalMs));
            SetNextMode();
            Button1->SetCaption("最小化");
            SetHeight(164);
            Timer1->SetEnabled(true);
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
            Timer1->SetEnabled(false);
            Timer1->SetInterval(IntervalFrom(BreakSettings.breakIntervalMs));
            SetNextMode();
            Button1->SetCaption("最小化");
            Timer1->SetEnabled(true);
            break;
    }
}

void TForm1::ShowBreakWindow() {
    Label1->SetCaption("休憩時間");
    Label2->SetCaption(TotalCountText());
    ShowTracked();
    PlayBreakSound();
}

void TForm1::Button1Click(cl::TObject*) {
    HideTracked();
    if (MonitorMode > Starting && MonitorMode < Recheck) {
        Timer1->SetEnabled(false);
        Label1->SetCaption("パウザロ");
        Timer1->SetInterval(IntervalFrom(BreakSettings.breakIntervalMs));
        Timer1->SetEnabled(true);
    }
}

void TForm1::Open1Click(cl::TObject*) {
    Label1->SetCaption("パウザロ");
    Label2->SetCaption(totalCount != 0 ? TotalCountText() : std::string("Quellmark 2.0.0"));
    ShowTracked();
}
