#ifndef BOOTLOADERWATCH_H
#define BOOTLOADERWATCH_H

#include <QByteArray>

#include <functional>
#include <optional>

// The bootloader a firmware download may leave on a page's line: whether the
// line holds one, as the main window knows, and the first answer of the
// page's own sensor in a session, with its number, told to the main window:
// a sensor that answers a frame runs its firmware, so the bootloader is gone
// if it was that sensor's. Only the page's own sensor tells it: another
// sensor of the list, or another device, may answer beside a sensor that
// still sits in its bootloader.
class BootloaderWatch
{
public:
    void set(std::function<bool()> held, std::function<void(quint8 netNum)> answered);
    bool held() const { return isHeld && isHeld(); }
    // A session starts: its sensor has not answered yet.
    void newSession() { toldInSession.reset(); }
    // The page's own sensor answered a frame at its number: told once a
    // session and number.
    void sensorAnswered(quint8 netNum);
    // What a search brought, without the bootloader's own bytes while the
    // line holds one (its refusal of the request, an acknowledge that waited
    // on the line), alone or among other bytes: such a byte inside other
    // bytes proves no sensor's number, to be listed or read.
    QByteArray searchAnswer(const QByteArray &chunk) const;

private:
    std::function<bool()> isHeld;
    std::function<void(quint8)> tellAnswered;
    std::optional<quint8> toldInSession;
};

#endif // BOOTLOADERWATCH_H
