// Real processes for tests that need them (writers racing on one file, another Unix user), each
// bounded in time: a child still running at the bound is killed and counted as failed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kvalitor::fakes {

inline constexpr std::chrono::seconds ChildBound{120};

// Waits for `pid` until `bound` has passed, then kills it (and its process group, when it leads
// one); its exit code, or -1 when it was killed or died of a signal.
inline int WaitBounded(pid_t pid, std::chrono::steady_clock::duration bound = ChildBound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Forks `count` children that run `child(i)` all at the same moment (each waits on one pipe
// until every one of them exists) and exit 0 when it returns true. Their exit codes, in order.
inline std::vector<int> RunTogether(int count, const std::function<bool(int)>& child) {
    int gate[2];
    if (::pipe(gate) != 0)
        return std::vector<int>(static_cast<std::size_t>(count), -1);
    std::vector<pid_t> pids;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) < 0) {
            }
            ::_exit(child(i) ? 0 : 1);
        }
        pids.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]); // every child reads the end of the pipe now
    std::vector<int> codes;
    for (pid_t pid : pids)
        codes.push_back(pid > 0 ? WaitBounded(pid) : -1);
    return codes;
}

struct CommandResult {
    int exitCode = -1;  // -1: killed at the bound, or could not be started
    std::string output; // standard output and standard error together
};

// Runs the program `argv[0]` (looked up in PATH) with its arguments, without a shell.
inline CommandResult RunCommand(const std::vector<std::string>& argv) {
    CommandResult result;
    int out[2];
    if (argv.empty() || ::pipe(out) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0); // killed at the bound with everything it started
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0)
            ::dup2(null, 0);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return result;
    }
    // The output is read on a thread of its own, so that the bound holds even when the child
    // keeps the pipe open.
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            result.output.append(buffer, static_cast<std::size_t>(n));
    });
    result.exitCode = WaitBounded(pid);
    reader.join();
    ::close(out[0]);
    return result;
}

} // namespace kvalitor::fakes
