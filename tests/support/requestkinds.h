#ifndef REQUESTKINDS_H
#define REQUESTKINDS_H

#include <QByteArray>
#include <QList>

// Tells, in what the program put on a line, the requests that only ask from
// everything else, as a device would: each family's read requests are
// written down here byte by byte, apart from the program's own builders, so
// that a fault there is not mirrored here. Anything that is not one of them
// (a frame with the write signature, a reset, a password, a mode, Full or
// Empty, a bootloader's sync byte or image, a stray byte) changes something.
namespace requestkinds {

struct Frame
{
    int at = 0; // offset in the stream
    QByteArray bytes;
    bool read = false;
};

// Cuts a stream of requests into frames. A read is taken where its whole
// form fits, CRC-8 included; anything else that starts like a frame runs to
// the first byte that is the CRC-8 of the bytes before it, or to a read
// that follows; bytes that do not start like a frame run to the next start
// byte.
QList<Frame> cut(const QByteArray &stream);

} // namespace requestkinds

#endif // REQUESTKINDS_H
