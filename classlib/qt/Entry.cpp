// The native program's entry: Qt's application object lives for the whole run, and the
// class library's application object within it.
#include <QApplication>
#include <QIcon>

#include "classlib/Entry.h"
#include "classlib/Forms.h"
#include "QtBackend.h"

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("pauzaro"));
    cl::backend::qt::InstallFontSubstitutes();
    QApplication::setWindowIcon(*reinterpret_cast<QIcon*>(cl::backend::LoadMainIcon()));
    cl::CreateApplication();
    const int result = ProgramEntry();
    cl::DestroyApplication();
    return result;
}
