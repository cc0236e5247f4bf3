#ifndef SHAREDLINE_H
#define SHAREDLINE_H

#include "simulateddevice.h"

#include <QList>
#include <QTimer>

#include <memory>

// Several simulated devices on one bus, as when a sensor and an indicator
// hang on the same converter: each request on the line goes to every member,
// and whoever knows it answers. The line records every request, so a test can
// tell which device's frames went out after the user turned to another one.
// A member's answers that leave outside a request (sendRaw, held glued
// answers) go to its own pseudo-terminal, not to this line.
class SharedLine : public SimulatedDevice
{
    Q_OBJECT
public:
    explicit SharedLine(QList<SimulatedDevice *> members, QObject *parent = nullptr)
        : SimulatedDevice(parent), members(std::move(members))
    {
    }

    // Each member answers the search in a write of its own, this long after
    // the member before it, as sensors that each answer the broadcast
    // themselves; 0: the whole answer in one write. Requests that come while
    // pieces are still to go count among requestsInsideAnswers().
    int searchPieceMs = 0;

protected:
    QByteArray answerFor(const QByteArray &request) override
    {
        const bool search = request.size() == 3 && quint8(request.at(1)) == 0xFF;
        QByteArray answers;
        int delay = 0;
        for (SimulatedDevice *member : qAsConst(members)) {
            QByteArray answer = member->answerFor(request);
            // A member's answers that are lost on the way are lost here too.
            if (request.size() > 3 && member->unansweredCommands.contains(quint8(request.at(2))))
                answer.clear();
            if (!search || searchPieceMs <= 0 || answers.isEmpty() || answer.isEmpty()) {
                answers.append(answer);
                continue;
            }
            delay += searchPieceMs;
            ++restsToGo;
            QTimer::singleShot(delay, this, [this, answer] {
                --restsToGo;
                write(answer, false);
            });
        }
        return answers;
    }

    // Members that know the command in different lengths (an angle sensor's
    // 0xF5 is not a fuel sensor's) leave the frame to end at its CRC-8.
    int requestLength(quint8 start, quint8 address, quint8 command) const override
    {
        int known = -1;
        for (const SimulatedDevice *member : members) {
            const int length = member->requestLength(start, address, command);
            if (length < 0)
                continue;
            if (known >= 0 && length != known)
                return -1;
            known = length;
        }
        return known;
    }

private:
    QList<SimulatedDevice *> members;
};

// One device on the line replaced by another of a different kind at the
// same number, behind the converter, while the program talks to it.
class SwappedLine : public SimulatedDevice
{
    Q_OBJECT
public:
    SwappedLine(std::unique_ptr<SimulatedDevice> before, std::unique_ptr<SimulatedDevice> after)
        : before(std::move(before)), after(std::move(after))
    {
    }
    // The other device takes the line; again, the first one is back.
    void swap() { swapped = !swapped; }

protected:
    QByteArray answerFor(const QByteArray &request) override { return current()->answerFor(request); }
    int requestLength(quint8 start, quint8 address, quint8 command) const override
    {
        return current()->requestLength(start, address, command);
    }

private:
    SimulatedDevice *current() const { return swapped ? after.get() : before.get(); }

    std::unique_ptr<SimulatedDevice> before;
    std::unique_ptr<SimulatedDevice> after;
    bool swapped = false;
};

#endif // SHAREDLINE_H
