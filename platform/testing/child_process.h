// Running a piece of a test in a child process that is killed at a chosen
// point, the way a power cut or a crash would stop the program: no destructor,
// no flush, no clean-up runs.
#pragma once

#include <functional>

enum class VlChildOutcome {
    KilledAtCheckpoint, // reached the chosen checkpoint and was killed there
    Finished,           // ran to its end without reaching the checkpoint
    Failed,             // could not be started, ended abnormally or hung
};

// Forks; the child runs body, which calls checkpoint() at the points where it
// may be killed. When the child reaches checkpoint number killAt (counting from
// 1) it stops there and the parent kills it with SIGKILL; a child that reaches
// its end exits at once with code 0 (an exception escaping body exits with code
// 1). The parent waits at most timeoutMilliseconds in all. Only for tests: the
// child shares nothing but the file system.
VlChildOutcome VlRunChildKilledAt(const std::function<void(const std::function<void()>& checkpoint)>& body, int killAt,
                                  int timeoutMilliseconds = 5000);

// How a child ran by VlRunChildToEnd ended.
struct VlChildEnd {
    enum Kind { Exited, Signalled, TimedOut, NotStarted } kind = NotStarted;
    int code = 0;         // the exit code, or the signal's number
    double seconds = 0.0; // from the start to the end (or to the timeout)
};

// Forks; the child runs body and exits with code 0 when body returns (1 when an exception
// escapes it). The parent waits at most timeoutMilliseconds; a child still running then is
// killed (SIGKILL) and reported as timed out.
VlChildEnd VlRunChildToEnd(const std::function<void()>& body, int timeoutMilliseconds);
