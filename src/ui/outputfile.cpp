#include "ui/outputfile.h"

#include "posix/filereplacement.h"
#include "ui/failuretext.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>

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
    // A file the user chose keeps the permissions it had, and is on disk when the window says
    // it is saved.
    FileReplacement file(target.toStdString(), FileReplacement::Permissions::Earlier,
                         FileReplacement::Durability::Now);
    int error = file.open();
    if (error == 0)
        error = file.write(std::string_view(bytes.data(), std::size_t(bytes.size())));
    return error == 0 ? file.commit() : error;
}
