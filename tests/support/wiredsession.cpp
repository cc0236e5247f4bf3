/*
 * Drives the real main window against a simulated fuel sensor bus, either alone or through a
 * SharedLine with other devices around it. open publishes the port in the extra-ports environment
 * variable before the window is built, so the window lists it; connect then picks that port and
 * presses the wired sensor button. The read-back helpers inspect what the bus received and what
 * the log file got after open.
 */
#include "wiredsession.h"

#include "app/portlist.h"
#include "app/reriruvozive.h"
#include "deruvivuriri_form.h"
#include "devices/fls/flsdevice.h"
#include "files/programsettings.h"
#include "link/frame.h"
#include "link/portconnection.h"
#include "sharedline.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSerialPort>
#include <QStandardPaths>
#include <QtTest>

namespace {

QString logPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/log.txt";
}

bool isReadRequest(const QByteArray &r)
{
    // A 3-byte request is taken to be a search; a 4-byte request with command 0xF0 or 0xFC is a
    // read. Anything else, including longer requests with those commands, counts as a write.
    if (r.size() == 3)
        return true; // the search
    const quint8 command = quint8(r.at(2));
    return r.size() == 4 && (command == 0xF0 || command == 0xFC);
}

} // namespace

WiredSession::WiredSession() : device(std::make_unique<SimulatedFls>())
{
    // Without a working pseudo-terminal no window is built, and isValid stays false.
    if (device->isValid())
        open(device->portPath());
}

WiredSession::WiredSession(const QList<SimulatedDevice *> &before, const QList<SimulatedDevice *> &after)
    : device(std::make_unique<SimulatedFls>())
{
    // The bus order is the `before` devices, then the fuel device, then the `after` devices.
    shared = std::make_unique<SharedLine>(before + QList<SimulatedDevice *>{device.get()} + after);
    if (shared->isValid())
        open(shared->portPath());
}

void WiredSession::open(const QString &port)
{
    qputenv(portlist::kExtraPortsVariable, port.toLocal8Bit());
    // A stored list of open sensors would make the new window reopen them.
    ProgramSettings::store("opened_sensors", QVariant()); // no sensor a test before left open
    window = std::make_unique<Reriruvozive>();
    ui = window->form();
    page = window->fls();
    QFile log(logPath());
    // logSinceStart reads from this offset on; a missing log starts at 0.
    logStart = log.exists() ? log.size() : 0;
}

WiredSession::~WiredSession()
{
    // The window's pages use the port, which the device's end keeps open.
    window.reset();
    // shared was built with device's pointer, so it goes before device.
    shared.reset();
    device.reset();
}

SimulatedDevice &WiredSession::line() const
{
    return shared ? static_cast<SimulatedDevice &>(*shared) : *device;
}

bool WiredSession::isValid() const
{
    return window && page;
}

bool WiredSession::connect(const QString &status, int timeoutMs)
{
    const QString port = line().portPath();
    ui->comboBox_SerialPort->setCurrentText(port);
    // The combo box keeps its old text when the port is not among its items, so a port that is not
    // listed fails here.
    if (ui->comboBox_SerialPort->currentText() != port)
        return false;
    ui->pushButtonDeviceFLS->click();
    if (!window->port()->getSerialPort()->isOpen())
        return false;
    // Waits up to timeoutMs for the status label to equal `status` exactly.
    return QTest::qWaitFor([this, &status] { return page->getLabelStatusMessage()->text() == status; }, timeoutMs);
}

bool WiredSession::connectAs(quint8 model, int form, const QString &status)
{
    // Only the fuel device's sensor changes, even on a shared bus.
    device->sensor().model = model;
    device->sensor().form = form;
    return connect(status);
}

QAction *WiredSession::serviceEntry(const QString &name) const
{
    QMenu *menu = ui->pushButtonService->menu();
    // A button without a menu yields an empty list and so nullptr.
    for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

bool WiredSession::activate()
{
    window->show();
    QApplication::setActiveWindow(window.get());
    return QTest::qWaitForWindowActive(window.get());
}

QString WiredSession::logSinceStart() const
{
    QFile log(logPath());
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    log.seek(logStart);
    return QString::fromUtf8(log.readAll());
}

QStringList WiredSession::sent(quint8 command) const
{
    QStringList out;
    for (const SimulatedDevice::Request &r : line().requests()) {
        // Requests shorter than 4 bytes, such as searches, are left out.
        if (r.bytes.size() >= 4 && quint8(r.bytes.at(2)) == command)
            out << QString::fromLatin1(r.bytes.toHex(' '));
    }
    return out;
}

QList<quint8> WiredSession::writesSince(int from) const
{
    QList<quint8> out;
    const QList<SimulatedDevice::Request> &all = line().requests();
    // A negative `from` counts from 0. Taking requests().size() before an action and passing it
    // afterward gives only that action's writes.
    for (int i = qMax(0, from); i < all.size(); ++i) {
        if (!isReadRequest(all.at(i).bytes))
            out << quint8(all.at(i).bytes.at(2));
    }
    return out;
}

QString signedRequest(quint8 net, quint8 command, const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(char(0x31));
    bytes.append(char(net));
    bytes.append(char(command));
    // The write signature comes after the command and before the payload. For net 1, command fb
    // and payload 05, the bytes are 31 01 fb, the signature, 05 and then the CRC-8.
    bytes.append(QByteArray::fromHex("5ac396"));
    bytes.append(payload);
    return QString::fromLatin1(frame::withCrc(bytes).toHex(' '));
}

QByteArray be32(quint32 value)
{
    QByteArray out;
    // 0x12345678 becomes 12 34 56 78.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
    return out;
}

bool showsPicture(const QLabel *label, const char *picture)
{
    // Pictures are compared as images, so a label's pixmap matches a freshly loaded copy of the
    // same file pixel for pixel.
    return label->isVisibleTo(label->parentWidget()) &&
           label->pixmap(Qt::ReturnByValue).toImage() == QPixmap(picture).toImage();
}
