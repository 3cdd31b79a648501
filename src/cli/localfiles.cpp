#include "cli/localfiles.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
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

} // namespace

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool writeAll(int fd, QByteArrayView bytes, QString &error)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = systemError();
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

int openAside(const QByteArray &path, QByteArray &aside, QString &error)
{
    const qsizetype slash = path.lastIndexOf('/');
    aside = path.left(slash + 1) + '.' + path.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0) {
        error = systemError();
        return -1;
    }
    // mkostemp creates the file for its owner only; a page is as readable as any other file.
    ::fchmod(fd, newFileMode);
    return fd;
}

bool closeChecked(int &fd, QString &error)
{
    const int result = ::close(fd);
    fd = -1;
    if (result != 0 && errno != EINTR) {
        error = systemError();
        return false;
    }
    return true;
}

QString displayPath(const QByteArray &path)
{
    return QString::fromUtf8(path);
}

QByteArray joinPath(const QByteArray &dir, const QByteArray &name)
{
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

QByteArray baseName(const QByteArray &path)
{
    QByteArray trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf('/') + 1);
}

PathKind pathKind(const QByteArray &path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return PathKind::Missing;
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other;
}

bool readRegularFile(const QByteArray &path, qint64 limit, QByteArray &data, QString &error)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("cannot read: ") + systemError();
        return false;
    }
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    if (!ok) {
        error = QStringLiteral("cannot read: ") + systemError();
    } else if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? QStringLiteral("cannot read: is a folder")
                                        : QStringLiteral("not a regular file");
        ok = false;
    }
    // One byte past the limit tells a file that is too large.
    data.resize(ok ? qsizetype(std::min<qint64>(status.st_size, limit) + 1) : 0);
    qsizetype size = 0;
    while (ok && size < data.size()) {
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = QStringLiteral("cannot read: ") + systemError();
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            size += got;
            if (size == data.size() && size <= limit)
                data.resize(size + 4096); // the file grew while being read
        }
    }
    ::close(fd);
    data.truncate(size);
    if (ok && size > limit) {
        error = QStringLiteral("too large for an answer file");
        ok = false;
    }
    return ok;
}

bool regularFilesIn(const QByteArray &folder, QList<QByteArray> &names, QString &error)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir) {
        error = QStringLiteral("cannot read the folder: ") + systemError();
        return false;
    }
    names.clear();
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            names.append(QByteArray(entry->d_name));
        errno = 0;
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        error = QStringLiteral("cannot read the folder: ") + systemError(readError);
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

bool makeFolder(const QByteArray &path, QString &error)
{
    if (::mkdir(path.constData(), 0777) == 0)
        return true;
    const int code = errno;
    if (code == EEXIST && pathKind(path) == PathKind::Folder)
        return true;
    error = systemError(code);
    return false;
}

bool writeFileSet(const QByteArray &folder, const QList<NamedBytes> &files, QString &error)
{
    struct Entry {
        QByteArray path;
        QByteArray aside;
        bool replaced = false; // the earlier file now lies at aside
    };
    QList<Entry> entries;
    // Room for all first: an entry is recorded, without allocating, as soon as its file exists.
    entries.reserve(files.size());
    const auto discard = [&entries] {
        for (const Entry &entry : entries)
            ::unlink(entry.aside.constData());
    };
    // Memory running out half-way leaves no file aside either.
    auto discardOnThrow = qScopeGuard(discard);
    for (const NamedBytes &file : files) {
        Entry entry{joinPath(folder, file.name), {}, false};
        struct stat status {};
        if (::lstat(entry.path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            discard();
            error = QStringLiteral("%1: is a folder").arg(displayPath(entry.path));
            return false;
        }
        int fd = openAside(entry.path, entry.aside, error);
        if (fd < 0) {
            discard();
            error = QStringLiteral("%1: %2").arg(displayPath(entry.path), error);
            return false;
        }
        entries.append(entry);
        if (!writeAll(fd, file.bytes, error) || !closeChecked(fd, error)) {
            if (fd >= 0)
                ::close(fd);
            discard();
            error = QStringLiteral("%1: %2").arg(displayPath(entry.path), error);
            return false;
        }
    }

    // An earlier file is exchanged rather than overwritten, so that a later failure can put it
    // back; the file systems that cannot exchange get a plain rename.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        Entry &entry = entries[i];
        if (::renameat2(AT_FDCWD, entry.aside.constData(), AT_FDCWD, entry.path.constData(),
                        RENAME_EXCHANGE) == 0) {
            entry.replaced = true;
            continue;
        }
        if (errno == ENOENT || errno == EINVAL || errno == ENOSYS) {
            if (::rename(entry.aside.constData(), entry.path.constData()) == 0)
                continue;
        }
        const int code = errno;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (entries[j].replaced)
                ::renameat2(AT_FDCWD, entries[j].aside.constData(), AT_FDCWD,
                            entries[j].path.constData(), RENAME_EXCHANGE);
            else
                ::unlink(entries[j].path.constData());
        }
        discard();
        error = QStringLiteral("%1: %2").arg(displayPath(entry.path), systemError(code));
        return false;
    }
    discardOnThrow.dismiss();
    for (const Entry &entry : entries)
        if (entry.replaced)
            ::unlink(entry.aside.constData());
    return true;
}

bool syncFileSystem(const QByteArray &path, QString &error)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    const bool ok = ::syncfs(fd) == 0;
    if (!ok)
        error = systemError();
    ::close(fd);
    return ok;
}
