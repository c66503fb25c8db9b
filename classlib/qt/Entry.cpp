// The native program's entry: Qt's application object lives for the whole run, and the
// class library's application object within it.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "classlib/Entry.h"
#include "classlib/Forms.h"
#include "QtBackend.h"

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("pauzaro"));
    // Qt's own texts (the file dialog, the message boxes' buttons) in the user's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    cl::backend::qt::InstallFontSubstitutes();
    QApplication::setWindowIcon(*reinterpret_cast<QIcon*>(cl::backend::LoadMainIcon()));
    cl::CreateApplication();
    const int result = ProgramEntry();
    cl::DestroyApplication();
    return result;
}
