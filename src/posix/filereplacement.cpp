#include "posix/filereplacement.h"

#include <cerrno>
#include <cstdio>
#include <utility>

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

FileReplacement::FileReplacement(std::string path, Permissions permissions, Durability durability)
    : m_path(std::move(path)), m_permissions(permissions), m_durability(durability)
{
}

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_state == State::Placed)
        putBack();
    if (m_state == State::Aside)
        discard();
}

int FileReplacement::open()
{
    const std::size_t slash = m_path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string aside = m_path.substr(0, start) + '.' + m_path.substr(start) + ".XXXXXX";
    mode_t mode = newFileMode;
    struct stat status {};
    if (m_permissions == Permissions::Earlier && ::stat(m_path.c_str(), &status) == 0)
        mode = status.st_mode & 07777;
    const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    m_fd = fd;
    m_aside = std::move(aside);
    m_state = State::Aside;
    try {
        m_kept = m_aside + ".old"; // named now, so that placing allocates nothing
    } catch (...) {
        discard();
        throw;
    }
    // mkostemp makes the file its owner's alone. Where the file system keeps no modes (a USB
    // stick's FAT) this fails, and the file is written all the same.
    ::fchmod(m_fd, mode);
    return 0;
}

int FileReplacement::write(std::string_view bytes)
{
    const char *data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        data += written;
        left -= std::size_t(written);
    }
    return 0;
}

int FileReplacement::close()
{
    if (m_fd < 0)
        return 0;
    const int result = ::close(std::exchange(m_fd, -1));
    // After EINTR the descriptor is closed all the same on Linux, and the data written.
    return result != 0 && errno != EINTR ? errno : 0;
}

int FileReplacement::commit()
{
    int error = 0;
    if (m_durability == Durability::Now && m_fd >= 0 && ::fsync(m_fd) != 0)
        error = errno;
    if (const int closed = close(); error == 0)
        error = closed;
    if (error == 0 && ::rename(m_aside.c_str(), m_path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        return error;
    }
    m_state = State::Done;
    return 0;
}

int FileReplacement::place()
{
    int error = close();
    if (error != 0) {
        discard();
        return error;
    }
    if (::renameat2(AT_FDCWD, m_aside.c_str(), AT_FDCWD, m_path.c_str(), RENAME_EXCHANGE) == 0) {
        m_exchanged = true;
        m_state = State::Placed;
        return 0;
    }
    if (errno == ENOENT) // nothing earlier to keep
        error = ::rename(m_aside.c_str(), m_path.c_str()) == 0 ? 0 : errno;
    else if (errno == EINVAL || errno == ENOSYS)
        error = placeWithoutExchange();
    else
        error = errno;
    if (error != 0) {
        discard();
        return error;
    }
    m_state = State::Placed;
    return 0;
}

// The earlier file gets a second name first (or, without hard links, is moved there), and goes
// back under its own if the set fails later.
int FileReplacement::placeWithoutExchange()
{
    const bool linked = ::link(m_path.c_str(), m_kept.c_str()) == 0;
    if (!linked && ::rename(m_path.c_str(), m_kept.c_str()) != 0) {
        if (errno != ENOENT)
            return errno;
        // The earlier file went meanwhile: nothing to keep.
        return ::rename(m_aside.c_str(), m_path.c_str()) == 0 ? 0 : errno;
    }
    m_keptEarlier = true;
    if (::rename(m_aside.c_str(), m_path.c_str()) == 0)
        return 0;
    const int error = errno;
    if (linked) // the earlier file never left its name
        ::unlink(m_kept.c_str());
    else
        ::rename(m_kept.c_str(), m_path.c_str());
    m_keptEarlier = false;
    return error;
}

void FileReplacement::putBack()
{
    if (m_state != State::Placed)
        return;
    if (m_exchanged) {
        ::renameat2(AT_FDCWD, m_aside.c_str(), AT_FDCWD, m_path.c_str(), RENAME_EXCHANGE);
        ::unlink(m_aside.c_str()); // the new file, aside again
    } else if (m_keptEarlier) {
        ::rename(m_kept.c_str(), m_path.c_str());
    } else {
        ::unlink(m_path.c_str());
    }
    m_state = State::Done;
}

void FileReplacement::keep()
{
    if (m_state != State::Placed)
        return;
    if (m_exchanged)
        ::unlink(m_aside.c_str());
    if (m_keptEarlier)
        ::unlink(m_kept.c_str());
    m_state = State::Done;
}

void FileReplacement::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    ::unlink(m_aside.c_str());
    m_state = State::Done;
}
