#include "cli/atomicfile.h"

#include "cli/localfiles.h"

#include <unistd.h>

AtomicFile::AtomicFile(const QByteArray &path) : m_file(path.toStdString()) {}

namespace {

bool succeeded(int code, QString &error)
{
    if (code != 0)
        error = systemError(code);
    return code == 0;
}

} // namespace

bool AtomicFile::open(QString &error)
{
    return succeeded(m_file.open(), error);
}

bool AtomicFile::write(QByteArrayView bytes, QString &error)
{
    return succeeded(m_file.write(std::string_view(bytes.data(), std::size_t(bytes.size()))),
                     error);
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
        if (!write(QByteArrayView(buffer.constData(), got), error))
            return false;
    }
}

bool AtomicFile::commit(QString &error)
{
    return succeeded(m_file.commit(), error);
}
