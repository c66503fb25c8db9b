// All that the Qt backend takes from Qt beyond its public API: names Qt exports or reads
// for its own use and may change in any release. Each was checked with the Qt versions
// below (classlib/qt/CMakeLists.txt warns when the build's Qt is another); with another
// Qt, check each against its sources before trusting the build.
// Checked with: Qt 6.4.
#pragma once

class QDBusMessage;

// QtDBus (qdbusintegrator.cpp, exported for Qt's own tools): each hook sees every method
// call to the program's objects, in the main thread, before the call is handled.
void qDBusAddSpyHook(void (*hook)(const QDBusMessage&));

namespace cl::backend::qt {

// The xcb platform plugin (qxcbwindow.cpp) reads this property of a QWindow whenever
// the window is shown: true maps it without asking the window manager to activate it.
// Qt::WA_ShowWithoutActivating reaches the window system only when the window is made.
inline constexpr char kShowWithoutActivatingProperty[] = "_q_showWithoutActivating";

}  // namespace cl::backend::qt
