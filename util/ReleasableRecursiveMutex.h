#pragma once

#include <atomic>
#include <mutex>
#include <thread>

// A recursive mutex that its owner can let go of completely for a while,
// however deeply it holds it, and take back to the same depth: a modal loop
// run under the lock must not keep other threads waiting until it ends.
class ReleasableRecursiveMutex {
public:
    void lock()
    {
        m_mutex.lock();
        m_owner = std::this_thread::get_id();
        ++m_depth;
    }
    bool try_lock()
    {
        if (!m_mutex.try_lock())
            return false;
        m_owner = std::this_thread::get_id();
        ++m_depth;
        return true;
    }
    void unlock()
    {
        if (--m_depth == 0)
            m_owner = std::thread::id();
        m_mutex.unlock();
    }

    // Lets go of every level the calling thread holds; the number of levels.
    int ReleaseAll()
    {
        if (m_owner != std::this_thread::get_id())
            return 0;
        const int depth = m_depth;
        for (int i = 0; i < depth; ++i)
            unlock();
        return depth;
    }
    void Reacquire(int depth)
    {
        for (int i = 0; i < depth; ++i)
            lock();
    }

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
};
