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
    // A session starts: its sensor has not answered yet, and no number is
    // in doubt.
    void newSession();
    // The page's own sensor answered a frame at its number: told once a
    // session and number.
    void sensorAnswered(quint8 netNum);
    // What a search brought, without the bootloader's own bytes while the
    // line holds one (its refusal of the request, an acknowledge that waited
    // on the line), alone or among other bytes: such a byte inside other
    // bytes proves no sensor's number, to be listed or read.
    QByteArray searchAnswer(const QByteArray &chunk) const;
    // The bytes searchAnswer() drops from `chunk`, each once, are the
    // numbers in doubt from now on: a sensor's number may look like the
    // bootloader's byte. Such a number is asked for its data as an unheard
    // listed number is, and is listed once it answers a frame (confirm()).
    // None while the line holds no bootloader.
    QByteArray doubt(const QByteArray &chunk);
    // A frame went on the line: whether it is the question to a number in
    // doubt, whose answer comes before the next frame goes.
    void written(const QByteArray &frame);
    bool doubtAsked() const { return doubtOnLine; }
    // A framed answer came at `net`: true when that number was in doubt,
    // which it is no more.
    bool confirm(quint8 net);

private:
    std::function<bool()> isHeld;
    std::function<void(quint8)> tellAnswered;
    std::optional<quint8> toldInSession;
    QByteArray doubts;
    bool doubtOnLine = false;
};

#endif // BOOTLOADERWATCH_H
