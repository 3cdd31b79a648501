#include "cli/scratchfile.h"

#include "cli/localfiles.h"

#include <fcntl.h>
#include <unistd.h>

ScratchFile::~ScratchFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ScratchFile::open(const QByteArray &folder, QString &error)
{
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // Not every file system has unnamed files: create one and remove its name at once.
        QByteArray name = joinPath(folder, ".tarvelus-XXXXXX");
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd >= 0)
            ::unlink(name.constData());
    }
    if (m_fd < 0)
        error = systemError();
    return m_fd >= 0;
}

bool ScratchFile::write(QByteArrayView bytes, QString &error)
{
    return writeAll(m_fd, bytes, error);
}
