#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the process with a message unless released within the time: a test whose window blocks
// for good would otherwise wait for CTest's timeout.
class Watchdog {
public:
    Watchdog(int milliseconds, const char *what)
        : m_thread([this, milliseconds, what] {
              std::unique_lock lock(m_mutex);
              if (!m_released.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                       [this] { return m_done; }))
                  qFatal("%s", what);
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_released.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_done = false;
    std::thread m_thread;
};
