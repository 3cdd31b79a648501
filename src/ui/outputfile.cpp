#include "ui/outputfile.h"

#include "ui/failuretext.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mode of a new file under the process's umask, read before any thread starts: reading
// the umask means setting it, which other threads would see.
const mode_t newFileMode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}();

int writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

int OutputFile::check(const QByteArray &path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) == 0)
        return S_ISREG(status.st_mode) ? 0 : FailureText::notRegularFile;
    return errno == ENOENT ? 0 : errno;
}

int OutputFile::write(const QByteArray &path, QByteArrayView bytes)
{
    if (const int refused = check(path))
        return refused;
    QByteArray target = path;
    struct stat status {};
    const bool exists = ::stat(path.constData(), &status) == 0;
    if (exists) {
        // The link stays; the file it names is replaced.
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved))
            target = resolved;
    }
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray aside = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::fchmod(fd, exists ? status.st_mode & 07777 : newFileMode);
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && ::rename(aside.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(aside.constData());
    return error;
}
