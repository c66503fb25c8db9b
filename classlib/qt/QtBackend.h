// What the files of the Qt backend share: handles are the addresses of live Qt
// objects (forms, controls, menus, the application window), and events reach the
// library through one sink.
#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

#include "../core/Backend.h"

namespace cl::backend::qt {

Handle ToHandle(const QObject* object);
// The object behind a handle, or null when the handle names nothing alive.
QObject* ObjectOf(Handle handle);
template <typename T>
T* As(Handle handle) {
    return qobject_cast<T*>(ObjectOf(handle));
}
// Makes a handle known; it is forgotten when the object is destroyed.
Handle Register(QObject* object);

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

// Runs one event of the sink. No exception may unwind through Qt's event dispatch:
// one that escapes the sink ends the program here (noexcept).
EventSink* Sink();
template <typename Call>
void Deliver(Call&& call) noexcept {
    if (EventSink* sink = Sink()) call(*sink);
}
// Runs `call` from the event loop once the current event has been handled.
void Post(std::function<void()> call);

// Sets a palette role to a layout's colour. A system colour leaves the role to the
// desktop's palette, so that Qt repaints it by itself when the user changes the theme.
void SetColor(QWidget* widget, QPalette::ColorRole role, std::uint32_t color);

// A font as Qt draws it: the layouts' Windows face names map to installed fonts.
QFont ToQFont(const FontDesc& desc);
void InstallFontSubstitutes();

// The frame a form would have on Windows; bounds crossing the seam include it.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Frame FrameOf(BorderStyle border);

// The application window: never seen, it stands for the program's taskbar entry.
class ApplicationWindow : public QObject {
    Q_OBJECT
  public:
    QString title;
    bool visible = false;
};

// Lossy form of Utf8ToAnsi: what the code page cannot hold becomes '?', as in the
// ANSI answers of Windows.
std::string Utf8ToAnsiOrQuestionMarks(std::string_view utf8);

// The running executable's own path (UTF-8); empty when unknown.
std::string ExecutablePath();

// A path as the file system takes it (UTF-8); nullopt when the ANSI bytes are no text.
std::optional<std::string> NativePath(std::string_view pathAnsi);

// Whether a program in this folder (an absolute UTF-8 path without "." or "..") is an
// installed one, which must never write beside itself.
bool IsInstalledProgramFolder(std::string_view folder);

}  // namespace cl::backend::qt
