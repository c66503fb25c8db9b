#include <QCoreApplication>
#include <QElapsedTimer>

#include "Platform.h"

void contract::Prepare() {
    static int argc = 1;
    static char name[] = "contract_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

void contract::Pass(int ms) {
    Prepare();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, ms);
}
