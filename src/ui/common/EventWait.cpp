/*
 * Sleeps in the event loop until events arrive or the single-shot timer fires at maxMs.
 */
#include "ui/common/EventWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace zrk71 {

void WaitForEvents(std::uint32_t maxMs) {
    if (maxMs == 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(static_cast<int>(maxMs));
    // At the deadline, the timer's event ends the wait; the timer is destroyed on return.
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace zrk71
