#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers this process's file size limit, as a full disk would stop a write, and restores it on
// leaving the scope. Child processes inherit the limit.
//
// A write past the limit raises SIGXFSZ, which ends a process unless it ignores the signal.
// With onExcess the guard sets the signal's disposition for its scope (children started
// meanwhile inherit SIG_IGN or SIG_DFL); without it the disposition stays as the code under
// test has set it, so a program that forgets to ignore the signal dies and fails its test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes, void (*onExcess)(int) = nullptr)
    {
        if (onExcess) {
            m_previousHandler = std::signal(SIGXFSZ, onExcess);
            m_handlerSet = true;
        }
        m_ok = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        if (m_handlerSet)
            std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    bool m_ok = false;
    bool m_handlerSet = false;
    void (*m_previousHandler)(int) = SIG_DFL;
};
