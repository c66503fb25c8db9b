// Showing and hiding the program's windows so that the taskbar entry follows them.
#pragma once

#include <cstdint>

namespace cl {
class TForm;
}

// Tracked shows minus tracked hides; not the number of windows on show.
extern std::int32_t visibleWindowCount;

void ShowTrackedForm(cl::TForm* form);
void HideTrackedForm(cl::TForm* form);
