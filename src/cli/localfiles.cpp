#include "cli/localfiles.h"

#include "posix/filereplacement.h"
#include "qtedge/systemreason.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool writeFileSet(const QByteArray &folder, const QList<NamedBytes> &files, QString &error)
{
    // A failure on the way takes every file aside away and puts the earlier ones back.
    std::deque<FileReplacement> set;
    const auto failed = [&error](const FileReplacement &file, int code) {
        error = QStringLiteral("%1: %2").arg(displayPath(QByteArray::fromStdString(file.path())),
                                             systemError(code));
        return false;
    };
    for (const NamedBytes &file : files) {
        FileReplacement &entry = set.emplace_back(joinPath(folder, file.name).toStdString());
        // An exchange would put the file in a folder's place.
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            return failed(entry, EISDIR);
        int code = entry.open();
        if (code == 0)
            code = entry.write(
                std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())));
        if (code == 0)
            code = entry.close();
        if (code != 0)
            return failed(entry, code);
    }
    for (FileReplacement &entry : set)
        if (const int code = entry.place(); code != 0)
            return failed(entry, code);
    for (FileReplacement &entry : set)
        entry.keep();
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
