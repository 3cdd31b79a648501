#pragma once

#include <QByteArray>
#include <QDateTime>

enum class ReadFault { None, CannotRead, NotRegularFile, IsFolder, TooLarge };

struct FileRead {
    QByteArray data; // empty unless the whole file was read
    ReadFault fault = ReadFault::None;
    int errorCode = 0;  // errno of CannotRead
    QDateTime modified; // set once the path is known to be a regular file
};

// Reads a regular file of at most limit bytes, by the path's bytes (a name need not be UTF-8).
// The file is opened once and the open file checked, so that what is read is what was checked;
// anything but a regular file (a FIFO, a device, a socket) is refused without waiting on it. At
// most limit + 1 bytes are read: a file that is too large is not read whole.
FileRead readRegularFile(const QByteArray &path, qint64 limit);
