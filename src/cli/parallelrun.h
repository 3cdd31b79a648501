#pragma once

#include <QtGlobal>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs work(0) to work(count - 1) on threads of its own while the caller goes on; wait() does
// what is left in the caller's thread too. A thread that cannot start (memory short) leaves its
// share to the others or to wait(), so the work never waits for a thread that will not come. The
// first exception stops the work and comes out of wait(); the destructor stops it as well. Either
// way each thread finishes the item in hand and ends.
class ParallelRun {
public:
    ParallelRun(qsizetype count, std::function<void(qsizetype)> work, int threads);
    ~ParallelRun();
    ParallelRun(const ParallelRun &) = delete;
    ParallelRun &operator=(const ParallelRun &) = delete;

    void wait();

private:
    void runItems() noexcept;
    void joinAll();

    qsizetype m_count;
    std::function<void(qsizetype)> m_work;
    std::atomic<qsizetype> m_next = 0;
    std::atomic<bool> m_stop = false;
    std::mutex m_errorMutex;
    std::exception_ptr m_error;
    std::vector<std::thread> m_threads;
};
