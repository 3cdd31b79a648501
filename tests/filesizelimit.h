#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers this process's file size limit, as a full disk would stop a write, and restores it and
// the SIGXFSZ disposition on leaving the scope. Child processes inherit both.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes, void (*onExcess)(int) = SIG_IGN)
    {
        m_ok = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        m_previousHandler = std::signal(SIGXFSZ, onExcess);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    bool m_ok = false;
    void (*m_previousHandler)(int) = SIG_DFL;
};
