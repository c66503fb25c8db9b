// One precise QTimer per timer id: nothing wakes the program between deadlines.
#include <QCoreApplication>
#include <QTimer>

#include <map>

#include "../emulated/Timers.h"
#include "QtBackend.h"

namespace cl::backend {

namespace {
// Never destroyed: the timers go with the application object at exit.
auto& timers = *new std::map<unsigned, QTimer*>;
}  // namespace

// Setting a running timer's id again restarts it with the new interval.
bool StartTimer(unsigned timerId, unsigned intervalMs) {
    QTimer*& timer = timers[timerId];
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout,
                         [timerId] { qt::Deliver([&](EventSink& sink) { sink.TimerTick(timerId); }); });
    }
    timer->start(static_cast<int>(emulated::TimerIntervalMs(intervalMs)));
    return true;
}

void StopTimer(unsigned timerId) {
    if (auto found = timers.find(timerId); found != timers.end() && found->second) found->second->stop();
}

}  // namespace cl::backend
