#include "cli/localfiles.h"

#include "qtedge/systemreason.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

namespace {
// Set once before the batch's threads start, read by them afterwards.
std::atomic<Language> systemErrorLanguage{Language::Estonian};
} // namespace

QString systemError(int code)
{
    return SystemReason::text(code, systemErrorLanguage.load(std::memory_order_relaxed));
}

void setSystemErrorLanguage(Language language)
{
    systemErrorLanguage.store(language, std::memory_order_relaxed);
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

QByteArray realPath(const QByteArray &path)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return path;
    QByteArray result(resolved);
    std::free(resolved); // NOLINT(cppcoreguidelines-no-malloc): realpath's own allocation
    return result;
}

PathKind pathKind(const QByteArray &path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return PathKind::Missing;
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other;
}

bool folderEntries(const QByteArray &folder, QList<FolderEntry> &entries, int &errorCode)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir) {
        errorCode = errno;
        return false;
    }
    entries.clear();
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") {
            errno = 0;
            continue;
        }
        struct stat status {};
        EntryKind kind = EntryKind::Other;
        if (::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0)
            kind = S_ISREG(status.st_mode)   ? EntryKind::File
                   : S_ISDIR(status.st_mode) ? EntryKind::Folder
                                             : EntryKind::Other;
        else if (errno == ENOENT)
            kind = EntryKind::BrokenLink;
        // The entry's own type, without another look unless the file system keeps none.
        bool link = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat own {};
            link = ::fstatat(::dirfd(dir), entry->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 &&
                   S_ISLNK(own.st_mode);
        }
        entries.append({name, kind, link});
        errno = 0;
    }
    errorCode = errno;
    ::closedir(dir);
    if (errorCode != 0)
        return false;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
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

namespace {

// One file of a set on its way into place.
struct SetEntry {
    QByteArray path;
    QByteArray aside;
    bool exchanged = false; // the earlier file now lies at aside
    QByteArray kept;        // where a file system that cannot exchange keeps the earlier file
};

// Renames the new file over the earlier one so that the earlier one can still be put back.
bool putInPlace(SetEntry &entry)
{
    if (::renameat2(AT_FDCWD, entry.aside.constData(), AT_FDCWD, entry.path.constData(),
                    RENAME_EXCHANGE) == 0) {
        entry.exchanged = true;
        return true;
    }
    if (errno == ENOENT) // nothing earlier to keep
        return ::rename(entry.aside.constData(), entry.path.constData()) == 0;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No exchange here: the earlier file gets a second name first (or, without hard links,
    // is moved there), and goes back under its own if the set fails later.
    const QByteArray kept = entry.aside + ".old";
    const bool linked = ::link(entry.path.constData(), kept.constData()) == 0;
    if (!linked && ::rename(entry.path.constData(), kept.constData()) != 0)
        return errno == ENOENT && ::rename(entry.aside.constData(), entry.path.constData()) == 0;
    entry.kept = kept;
    if (::rename(entry.aside.constData(), entry.path.constData()) == 0)
        return true;
    const int code = errno;
    if (linked) // the earlier file never left its name
        ::unlink(kept.constData());
    else
        ::rename(kept.constData(), entry.path.constData());
    entry.kept.clear();
    errno = code;
    return false;
}

void putBack(const SetEntry &entry)
{
    if (entry.exchanged)
        ::renameat2(AT_FDCWD, entry.aside.constData(), AT_FDCWD, entry.path.constData(),
                    RENAME_EXCHANGE);
    else if (!entry.kept.isEmpty())
        ::rename(entry.kept.constData(), entry.path.constData());
    else
        ::unlink(entry.path.constData());
}

} // namespace

bool writeFileSet(const QByteArray &folder, const QList<NamedBytes> &files, QString &error)
{
    QList<SetEntry> entries;
    // Room for all first: an entry is recorded, without allocating, as soon as its file exists.
    entries.reserve(files.size());
    const auto discard = [&entries] {
        for (const SetEntry &entry : entries) {
            ::unlink(entry.aside.constData());
            if (!entry.kept.isEmpty())
                ::unlink(entry.kept.constData());
        }
    };
    // Memory running out half-way leaves no file aside either.
    auto discardOnThrow = qScopeGuard(discard);
    for (const NamedBytes &file : files) {
        SetEntry entry{joinPath(folder, file.name), {}, false, {}};
        struct stat status {};
        if (::lstat(entry.path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            discard();
            error = QStringLiteral("%1: %2").arg(displayPath(entry.path), systemError(EISDIR));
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

    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (putInPlace(entries[i]))
            continue;
        const int code = errno;
        for (qsizetype j = i - 1; j >= 0; --j) {
            putBack(entries[j]);
            entries[j].kept.clear(); // back under its own name
        }
        discard();
        error = QStringLiteral("%1: %2").arg(displayPath(entries[i].path), systemError(code));
        return false;
    }
    discardOnThrow.dismiss();
    for (const SetEntry &entry : entries) {
        if (entry.exchanged)
            ::unlink(entry.aside.constData());
        if (!entry.kept.isEmpty())
            ::unlink(entry.kept.constData());
    }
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
