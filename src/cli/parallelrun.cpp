#include "cli/parallelrun.h"

#include <algorithm>
#include <new>
#include <system_error>

ParallelRun::ParallelRun(qsizetype count, std::function<void(qsizetype)> work, int threads)
    : m_count(count), m_work(std::move(work))
{
    // Room for every thread first: once one runs, nothing here may throw.
    m_threads.reserve(std::size_t(std::max(threads, 0)));
    for (int i = 0; i < threads && i < count; ++i) {
        try {
            m_threads.emplace_back([this] { runItems(); });
        } catch (const std::system_error &) {
            break;
        } catch (const std::bad_alloc &) {
            break;
        }
    }
}

ParallelRun::~ParallelRun()
{
    m_stop = true;
    joinAll();
}

void ParallelRun::wait()
{
    runItems();
    joinAll();
    if (m_error)
        std::rethrow_exception(m_error);
}

void ParallelRun::runItems() noexcept
{
    while (!m_stop) {
        const qsizetype item = m_next++;
        if (item >= m_count)
            return;
        try {
            m_work(item);
        } catch (...) {
            m_stop = true;
            const std::lock_guard lock(m_errorMutex);
            if (!m_error)
                m_error = std::current_exception();
            return;
        }
    }
}

void ParallelRun::joinAll()
{
    for (std::thread &thread : m_threads)
        if (thread.joinable())
            thread.join();
}
