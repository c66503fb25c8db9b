// The end of the program from outside: see SessionEnd.cpp.
#pragma once

namespace cl::backend::qt {

// From now on a log-out, the desktop's quit and the termination signals reach the
// program as EndRequested. Once, with the application object in place.
void WatchForTheEnd();

}  // namespace cl::backend::qt
