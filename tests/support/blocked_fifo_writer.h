// A writer waiting on a named pipe, for the tests of what refuses a pipe before opening it:
// a thread opens the pipe for writing, which waits until something opens it for reading.
// While nothing has, the thread sleeps inside that open; anything that opens the pipe for
// reading, however briefly, wakes it, and its open returns. The kernel's own view of the
// thread (its state and the call it is in, under /proc) tells the two apart at once, so a
// test asks without waiting for anything to happen or not.
#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace vl::testing {

class BlockedFifoWriter {
public:
    explicit BlockedFifoWriter(std::string path) : m_path(std::move(path))
    {
        m_thread = std::thread([this] {
            m_tid = static_cast<long>(::syscall(SYS_gettid));
            int fd;
            do {
                fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
            } while (fd < 0 && errno == EINTR);
            m_fd = fd;
            m_returned = true;
        });
    }
    // Lets the writer go (opens the pipe for reading itself) and waits for it to end.
    ~BlockedFifoWriter()
    {
        const int reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
        if (reader >= 0)
            ::close(reader);
    }
    BlockedFifoWriter(const BlockedFifoWriter&) = delete;
    BlockedFifoWriter& operator=(const BlockedFifoWriter&) = delete;

    // Waits until the writer sleeps in its open; false when it is not there within a bound
    // far beyond what a busy machine takes to start a thread.
    bool WaitUntilWaiting() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            if (StillWaiting())
                return true;
            if (m_returned)
                return false;
            std::this_thread::yield();
        }
        return false;
    }
    // Whether the writer still sleeps in its open: nothing has opened the pipe for reading
    // since it began to wait (once something has, the thread is woken: it is runnable, or
    // it has left the open).
    bool StillWaiting() const
    {
        const long tid = m_tid;
        if (m_returned || tid <= 0)
            return false;
        const std::string task = "/proc/self/task/" + std::to_string(tid);
        std::ifstream stat(task + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            return false;
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S')
            return false;
        // The call it sleeps in is the open (openat under every libc open).
        std::ifstream call(task + "/syscall");
        long number = -1;
        if (!(call >> number))
            return false;
#ifdef SYS_open
        if (number == SYS_open)
            return true;
#endif
        return number == SYS_openat;
    }
    bool Returned() const
    {
        return m_returned;
    }

private:
    std::string m_path;
    std::thread m_thread;
    std::atomic<long> m_tid{0};
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_returned{false};
};

} // namespace vl::testing
