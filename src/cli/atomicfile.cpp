#include "cli/atomicfile.h"

#include "cli/localfiles.h"

#include <unistd.h>

AtomicFile::AtomicFile(const QByteArray &path) : m_path(path) {}

AtomicFile::~AtomicFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_aside.constData());
    }
}

bool AtomicFile::open(QString &error)
{
    m_fd = openAside(m_path, m_aside, error);
    return m_fd >= 0;
}

bool AtomicFile::write(QByteArrayView bytes, QString &error)
{
    return writeAll(m_fd, bytes, error);
}

bool AtomicFile::copyFrom(int fd, QString &error)
{
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        error = systemError();
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = systemError();
            return false;
        }
        if (got == 0)
            return true;
        if (!writeAll(m_fd, QByteArrayView(buffer.constData(), got), error))
            return false;
    }
}

bool AtomicFile::commit(QString &error)
{
    bool ok = closeChecked(m_fd, error);
    if (ok && ::rename(m_aside.constData(), m_path.constData()) != 0) {
        error = systemError();
        ok = false;
    }
    if (!ok)
        ::unlink(m_aside.constData());
    return ok;
}
