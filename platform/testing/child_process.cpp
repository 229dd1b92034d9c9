/*
 * Runs a function in a forked child and reports how the child ended. VlRunChildKilledAt counts the
 * bytes that the child writes to a pipe, one per checkpoint, and kills it at the chosen one;
 * VlRunChildToEnd polls for the exit status instead. In both, an exception in the body becomes
 * exit code 1, and a child that outlasts the timeout is killed and reaped.
 */
#include "platform/testing/child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A write interrupted by a signal is repeated, so that no checkpoint goes uncounted for that
// reason.
void WriteByte(int fd)
{
    const char mark = 'c';
    while (::write(fd, &mark, 1) < 0 && errno == EINTR) {
    }
}

// SIGKILL cannot be caught or ignored, so the wait that follows ends; it also keeps the child from
// staying behind as a zombie.
VlChildOutcome KillAndReap(pid_t child, VlChildOutcome outcome)
{
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return outcome;
}
} // namespace

// Checkpoints count from 1. With killAt at 0 or below none of them stops the child, which then
// runs to its end or the timeout.
VlChildOutcome VlRunChildKilledAt(const std::function<void(const std::function<void()>& checkpoint)>& body, int killAt,
                                  int timeoutMilliseconds)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return VlChildOutcome::Failed;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return VlChildOutcome::Failed;
    }
    if (child == 0) {
        ::close(fds[0]);
        int reached = 0;
        // With killAt 3, the third call writes the third byte and then waits in place, so the body
        // gets no further before the kill arrives.
        auto checkpoint = [&]() {
            WriteByte(fds[1]);
            if (++reached == killAt)
                for (;;)
                    ::pause(); // the parent's SIGKILL ends the wait
        };
        int code = 0;
        // No exception may leave this block, or the child would go on running the caller's code.
        // The _exit call also skips the exit handlers and static destructors copied from the
        // parent.
        try {
            body(checkpoint);
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    int seen = 0;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::close(fds[0]);
            return KillAndReap(child, VlChildOutcome::Failed);
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue; // the deadline check above ends the wait
        char buffer[64];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file can be seen only because the parent closed its own copy of the write end
        // before this loop.
        if (n <= 0)
            break; // the child closed its end: it has finished
        // One read may bring the bytes of several checkpoints, so bytes are counted and not reads.
        seen += static_cast<int>(n);
        if (killAt > 0 && seen >= killAt) {
            ::close(fds[0]);
            return KillAndReap(child, VlChildOutcome::KilledAtCheckpoint);
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return VlChildOutcome::Failed;
    }
    // Death by a signal counts as Failed, as does any exit code but 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? VlChildOutcome::Finished : VlChildOutcome::Failed;
}

VlChildEnd VlRunChildToEnd(const std::function<void()>& body, int timeoutMilliseconds)
{
    VlChildEnd end;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return end;
    if (child == 0) {
        int code = 0;
        try {
            body();
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    const auto deadline = start + std::chrono::milliseconds(timeoutMilliseconds);
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which lets the loop look at the deadline
        // between short sleeps.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            return end;
        // Tested after waitpid, so a child found finished is reported by its own ending even if
        // the deadline has just passed.
        if (std::chrono::steady_clock::now() >= deadline) {
            KillAndReap(child, VlChildOutcome::Failed);
            end.kind = VlChildEnd::TimedOut;
            end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return end;
        }
        ::usleep(2000);
    }
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status)) {
        end.kind = VlChildEnd::Exited;
        end.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.kind = VlChildEnd::Signalled;
        end.code = WTERMSIG(status);
    }
    return end;
}
