#ifndef SESSIONWAITS_H
#define SESSIONWAITS_H

#include <vector>

class QEventLoop;

// The waits of a page's running session. A wait is a nested event loop, so
// that answers keep coming in while it lasts: the one that began last ends
// first, and the session's end wakes them all at once.
class SessionWaits
{
public:
    // One wait of `ms`, on a precise timer when `precisely`; cut short by
    // wakeAll().
    void sleep(int ms, bool precisely);
    void wakeAll();

private:
    std::vector<QEventLoop *> waits; // innermost last
};

#endif // SESSIONWAITS_H
