#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process and answers its exit code when it ends within the limit;
// a child still running then is killed and the answer is empty. A test of code that
// may run without end fails this way instead of hanging the suite.
inline std::optional<int> ExitCodeWithin(std::chrono::milliseconds limit, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0)
        ::_exit(work());
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}
