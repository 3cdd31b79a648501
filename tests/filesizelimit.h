#pragma once

#include <csignal>
#include <pthread.h>
#include <sys/resource.h>

// Lowers this process's file size limit, as a full disk would stop a write, and restores it on
// leaving the scope. Child processes inherit the limit.
//
// A write past the limit raises SIGXFSZ. The guard holds the signal back (it does not ignore
// it): a child started meanwhile inherits that and reports the failed write; in this thread the
// signal waits, and unless the code under test ignores it, it ends the test as the guard ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        sigset_t fileSize;
        sigemptyset(&fileSize);
        sigaddset(&fileSize, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &fileSize, &m_savedMask);
        m_ok = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        pthread_sigmask(SIG_SETMASK, &m_savedMask, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    sigset_t m_savedMask{};
    bool m_ok = false;
};
