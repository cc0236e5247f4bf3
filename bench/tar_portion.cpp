// Measures a long tank calibration through the real main window: the time
// one press of "add portion" takes (the new row, the view fitted, the mirror
// file brought up to date, the screen repainted) near the start and near the
// end of a run of many portions, and the time to open the graph of the whole
// table. Then the time the disk takes to hold one more line of the mirror for
// good, which the program has done beside its screen after each portion.
// The program's files go to a throw-away configuration folder; the port is a
// pseudo-terminal with one simulated sensor on its far end, since a portion
// takes only the level of a sensor that answers.
#include "app/portlist.h"
#include "app/reriruvozive.h"
#include "calibration/tarrun.h"
#include "deruvivuriri_form.h"
#include "devices/fls/flsdevice.h"
#include "files/filereplace.h"
#include "simulatedfls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

struct Figures
{
    double median = 0, p90 = 0, max = 0;
};

Figures figuresOf(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.isEmpty())
        return Figures();
    return Figures{ms.at(ms.size() / 2), ms.at(ms.size() * 9 / 10), ms.last()};
}

// One user action, and with it everything the event loop then does for it
// (the repaint above all); milliseconds.
struct Timing
{
    double action = 0, withRepaint = 0;
};

Timing timed(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    Timing t;
    t.action = clock.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    t.withRepaint = clock.nsecsElapsed() / 1e6;
    return t;
}

// The sensor on the far end is found and shown, and its calibration opened
// with one sensor column.
bool openCalibration(Reriruvozive &window, const QString &port)
{
    Ui_Deruvivuriri *ui = window.form();
    window.show();
    ui->comboBox_SerialPort->setCurrentText(port);
    ui->pushButtonDeviceFLS->click();
    QElapsedTimer found;
    found.start();
    while (!window.fls()->isSerialKnown(0) || !window.fls()->hasCurrentReading(0)) {
        if (found.hasExpired(10000)) {
            std::fprintf(stderr, "the sensor was not found\n");
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    window.launchTarirovka();
    ui->pushButtonAdSensorTar->click();
    QCoreApplication::processEvents();
    return true;
}

// Times of the first and the last `sample` portions, and of the graph opened
// early and at the end.
struct PortionTimes
{
    QList<double> first, last, firstAction, lastAction;
    double graphEarly = 0, graphLate = 0;
};

PortionTimes addPortions(Reriruvozive &window, int portions, int sample)
{
    Ui_Deruvivuriri *ui = window.form();
    PortionTimes times;
    for (int i = 1; i <= portions; ++i) {
        window.setLevelFromAnotherDevice(i % 4096, 0);
        const Timing t = timed([&] { ui->pushButtonAdPortionTar->click(); });
        if (i <= sample) {
            times.first.append(t.withRepaint);
            times.firstAction.append(t.action);
        } else if (i > portions - sample) {
            times.last.append(t.withRepaint);
            times.lastAction.append(t.action);
        }
        if (i == sample)
            times.graphEarly = timed([&] { ui->pushButtonGraphShow->click(); }).withRepaint;
        if (QWidget *graph = window.centralWidget()) {
            graph->findChild<QPushButton *>("btnGraphBack")->click();
            QCoreApplication::processEvents();
        }
    }
    return times;
}

// The time one more line of a copy of the mirror takes to be on the disk.
QList<double> timeDiskLines(const QString &mirror, const QString &probe, int lines)
{
    QList<double> disk;
    QFile::copy(mirror, probe);
    for (int i = 0; i < lines; ++i) {
        QFile file(probe);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            break;
        QElapsedTimer clock;
        clock.start();
        file.write("4095, 10000\r\n");
        syncToDisk(file);
        disk.append(clock.nsecsElapsed() / 1e6);
    }
    return disk;
}

void report(const PortionTimes &times, const QList<double> &disk, int portions, int sample)
{
    const auto line = [](const char *what, const QString &range, const QList<double> &ms) {
        const Figures f = figuresOf(ms);
        std::printf("%-26s portions %-10s median %5.2f ms, 90%% below %5.2f ms, max %6.2f ms\n", what,
                    qPrintable(range), f.median, f.p90, f.max);
    };
    const QString early = QStringLiteral("1-%1").arg(sample);
    const QString late = QStringLiteral("%1-%2").arg(portions - sample + 1).arg(portions);
    line("add a portion (slot)", early, times.firstAction);
    line("add a portion (slot)", late, times.lastAction);
    line("add a portion (+repaint)", early, times.first);
    line("add a portion (+repaint)", late, times.last);
    std::printf("open the graph at %d rows: %.1f ms; at %d rows: %.1f ms\n", sample + 1, times.graphEarly, portions + 1,
                times.graphLate);
    const Figures d = figuresOf(disk);
    std::printf("one more line of the mirror on the disk (%d lines): median %.2f ms, 90%% below %.2f ms, max %.2f ms\n",
                int(disk.size()), d.median, d.p90, d.max);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    const int portions = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const int sample = std::min(100, std::max(1, portions / 4));
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("RERIRUVOZIVE_UPDATE_HOST", "127.0.0.1:1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    SimulatedFls device;
    if (!device.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    qputenv(portlist::kExtraPortsVariable, device.portPath().toLocal8Bit());
    Reriruvozive window;
    if (!openCalibration(window, device.portPath()))
        return 1;

    PortionTimes times = addPortions(window, portions, sample);
    if (window.tar()->rowCount() != portions + 1) {
        std::fprintf(stderr, "the table holds %d rows, not %d\n", window.tar()->rowCount(), portions + 1);
        return 1;
    }
    times.graphLate = timed([&] { window.form()->pushButtonGraphShow->click(); }).withRepaint;

    const QList<double> disk =
        timeDiskLines(window.tar()->mirrorName(), home.filePath(QStringLiteral("probe.etr")), sample);
    report(times, disk, portions, sample);
    return 0;
}
