// The native program's entry: Qt's application object lives for the whole run, and the
// class library's application object within it.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWindow>

#include <cstdlib>

#include "classlib/Entry.h"
#include "classlib/Forms.h"
#include "QtBackend.h"
#include "desktop/SessionEnd.h"

namespace {

// Under Wayland a program may neither place its windows nor learn where the pointer is:
// through XWayland, where there is one, windows are centred and the tray menu opens at
// the pointer as on X11. A platform the user chose stays.
void PreferX11() {
    if (std::getenv("QT_QPA_PLATFORM") || !std::getenv("DISPLAY") || !std::getenv("WAYLAND_DISPLAY")) return;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

// Desktops show the application's name beside its icon (a StatusNotifierItem's title).
// X11 takes the window class from that name when the first window is made, so one is
// made before: the class stays the executable's name, which desktops match with the
// program's menu entry.
void NameTheApplication() {
    QWindow first;
    first.create();
    QCoreApplication::setApplicationName(QStringLiteral("パウザロ"));
}

}  // namespace

int main(int argc, char** argv) {
    PreferX11();
    QApplication qtApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("pauzaro"));
    NameTheApplication();
    // Qt's own texts (the file dialog, the message boxes' buttons) in the user's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    cl::backend::qt::InstallFontSubstitutes();
    QApplication::setWindowIcon(*reinterpret_cast<QIcon*>(cl::backend::LoadMainIcon()));
    cl::CreateApplication();
    cl::backend::qt::WatchForTheEnd();
    const int result = ProgramEntry();
    cl::DestroyApplication();
    return result;
}
