/*
 * Lets many simulated runs share one real process: BeginProcess puts back globals that would
 * otherwise carry over from the run before, StartProgram runs the entry point, and EndProcess
 * destroys the application before it clears the platform.
 */
#include "FreshProcess.h"

#include <classlib/Entry.h>
#include <classlib/Forms.h>

#include <cstring>

#include "Settings.h"
#include "Tracking.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "sim/Sim.h"

void BeginProcess(const std::string& exePathAnsi) {
    sim::Reset();
    sim::SetExecutablePath(exePathAnsi);
    MonitorMode = Starting;
    totalCount = 0;
    visibleWindowCount = 0;
    std::memset(&BreakSettings, 0, sizeof BreakSettings);
    std::memset(&SoundSchedule, 0, sizeof SoundSchedule);
    settingsPath.clear();
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
}

int StartProgram() {
    cl::CreateApplication();
    return ProgramEntry();
}

void EndProcess() {
    cl::DestroyApplication();
    sim::Reset();
}
