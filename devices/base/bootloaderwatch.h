#ifndef BOOTLOADERWATCH_H
#define BOOTLOADERWATCH_H

#include <QByteArray>

#include <functional>

// The bootloader a firmware download may leave on a page's line: whether the
// line holds one, as the main window knows, and the first answer of the
// page's own sensor in a session, told to the main window: a sensor that
// answers a frame runs its firmware, so the bootloader is gone. Only the
// page's own sensor tells it: another sensor of the list, or another device,
// may answer beside a sensor that still sits in its bootloader.
class BootloaderWatch
{
public:
    void set(std::function<bool()> held, std::function<void()> answered);
    bool held() const { return isHeld && isHeld(); }
    // A session starts: its sensor has not answered yet.
    void newSession() { answeredInSession = false; }
    // The page's own sensor answered a frame: told once a session.
    void sensorAnswered();
    // What a search brought; nothing while the line holds a bootloader and
    // the chunk is its own bytes alone (its refusal of the request, an
    // acknowledge that waited on the line): no sensor's number, to be listed
    // or read. Beside other numbers they are a bus answer as any.
    QByteArray searchAnswer(const QByteArray &chunk) const;

private:
    std::function<bool()> isHeld;
    std::function<void()> tellAnswered;
    bool answeredInSession = false;
};

#endif // BOOTLOADERWATCH_H
