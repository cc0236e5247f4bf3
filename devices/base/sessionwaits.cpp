/*
 * Runs each wait as a nested event loop that its own single-shot timer quits, or wakeAll() quits
 * earlier, keeping the loops still running listed.
 */
#include "devices/base/sessionwaits.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

void SessionWaits::sleep(int ms, bool precisely)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(precisely ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    waits.push_back(&loop);
    loop.exec();
    // The loop is unlisted before it goes out of scope, so wakeAll() never quits a destroyed loop.
    waits.erase(std::find(waits.begin(), waits.end(), &loop));
}

void SessionWaits::wakeAll()
{
    // Each of the waits' procedures finds its session over.
    for (QEventLoop *loop : waits)
        loop->quit();
}
