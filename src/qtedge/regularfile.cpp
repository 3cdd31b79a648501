#include "qtedge/regularfile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileRead readRegularFile(const QByteArray &path, qint64 limit)
{
    FileRead read;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        read.fault = ReadFault::CannotRead;
        read.errorCode = errno;
        return read;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        read.fault = ReadFault::CannotRead;
        read.errorCode = errno;
    } else if (!S_ISREG(status.st_mode)) {
        read.fault = S_ISDIR(status.st_mode) ? ReadFault::IsFolder : ReadFault::NotRegularFile;
    } else {
        // In UTC: a local time costs a look at the system's time zone, under a lock that
        // threads reading a class in parallel queue for.
        read.modified = QDateTime::fromMSecsSinceEpoch(
            qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000, Qt::UTC);
    }
    QByteArray &data = read.data;
    // One byte past the limit tells a file that is too large.
    const qint64 most = limit + 1;
    const bool ok = read.fault == ReadFault::None;
    data.resize(ok ? qsizetype(std::min<qint64>(status.st_size, limit) + 1) : 0);
    qsizetype size = 0;
    while (read.fault == ReadFault::None && size < data.size()) {
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.fault = ReadFault::CannotRead;
            read.errorCode = errno;
        } else if (got == 0) {
            break;
        } else {
            size += got;
            if (size == data.size() && size < most) // the file grew while being read
                data.resize(qsizetype(std::min<qint64>(size + 4096, most)));
        }
    }
    ::close(fd);
    data.truncate(size);
    if (read.fault == ReadFault::None && size > limit)
        read.fault = ReadFault::TooLarge;
    if (read.fault != ReadFault::None)
        data.clear();
    return read;
}
