// Qt's event loop is the program's message loop; a message box runs a nested one, in
// which timers keep ticking.
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include "../emulated/Messages.h"
#include "desktop/x11/Front.h"
#include "Input.h"
#include "QtBackend.h"
#include "desktop/x11/Unfocused.h"
#include "../include/classlib/WinConstants.h"

namespace cl::backend {

using namespace qt;

namespace {

bool quitRequested = false;

using namespace winapi;

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL: return QMessageBox::Retry | QMessageBox::Cancel;
    case MB_OK:
    default: return QMessageBox::Ok;
    }
}

int AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
    }
}

}  // namespace

// A quit asked for before the loop runs (an exit during start-up) ends it at once.
void RunMessageLoop() {
    if (quitRequested) return;
    QApplication::exec();
}

void Quit() {
    quitRequested = true;
    QCoreApplication::exit(0);
}

// The box runs a loop of its own but blocks nothing by itself, as on Windows: the forms
// the library has disabled for it take no input, while the notification-area icon and
// its menu keep working (the program can be ended with the box up). Its caption bar
// has a close box only, which answers Cancel or OK; it takes the keyboard, and comes up
// in front without it, under the same rules as the forms.
int MessageBox(Handle, const std::string& text, const std::string& caption, unsigned flags) {
    QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text), ButtonsOf(flags));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::NonModal);
    const bool activate = MayTakeForeground();
    box.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    if (!activate) HoldInFront(&box);  // in front of the break window it reports on, too
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    if (activate) box.show();
    else ShowUnfocused(&box);
    WindowShown();
    if (activate) box.activateWindow();
    if (box.isVisible()) loop.exec(QEventLoop::DialogExec);
    QAbstractButton* clicked = box.clickedButton();
    const int button = clicked ? box.standardButton(clicked) : QMessageBox::Cancel;
    return AnswerOf(button == QMessageBox::NoButton ? QMessageBox::Cancel : button);
}

}  // namespace cl::backend

namespace cl::emulated {

void PostFormMessage(backend::Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    backend::qt::Post([window, message, wParam, lParam] {
        if (!backend::qt::ObjectOf(window)) return;
        backend::qt::Deliver([&](backend::EventSink& sink) { sink.FormMessage(window, message, wParam, lParam); });
    });
}

}  // namespace cl::emulated
