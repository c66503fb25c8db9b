// Qt's event loop is the program's message loop; a message box runs a nested one, in
// which timers keep ticking.
#include <QApplication>
#include <QMessageBox>

#include "QtBackend.h"

namespace cl::backend {

using namespace qt;

namespace {

bool quitRequested = false;

// The values of the Windows message box flags and answers that the library uses.
constexpr unsigned kButtonsMask = 0x0F, kIconMask = 0xF0;
constexpr unsigned kOk = 0, kOkCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3, kYesNo = 4, kRetryCancel = 5;
constexpr unsigned kIconStop = 0x10, kIconQuestion = 0x20, kIconExclamation = 0x30, kIconInformation = 0x40;
constexpr int kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7;

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & kIconMask) {
    case kIconStop: return QMessageBox::Critical;
    case kIconQuestion: return QMessageBox::Question;
    case kIconExclamation: return QMessageBox::Warning;
    case kIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
    switch (flags & kButtonsMask) {
    case kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case kAbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case kYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case kYesNo: return QMessageBox::Yes | QMessageBox::No;
    case kRetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case kOk:
    default: return QMessageBox::Ok;
    }
}

int AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Cancel: return kIdCancel;
    case QMessageBox::Abort: return kIdAbort;
    case QMessageBox::Retry: return kIdRetry;
    case QMessageBox::Ignore: return kIdIgnore;
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    default: return kIdOk;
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

// The box stands for the program as a whole (its owner is the application window), so
// it blocks every form; closing it with its title bar's button answers Cancel or OK.
int MessageBox(Handle, const std::string& text, const std::string& caption, unsigned flags) {
    QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text), ButtonsOf(flags));
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    const int button = box.exec();
    return AnswerOf(button == QMessageBox::Escape ? QMessageBox::Cancel : button);
}

}  // namespace cl::backend
