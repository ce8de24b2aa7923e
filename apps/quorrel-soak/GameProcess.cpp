/*
 * Runs a child program with pipes on its standard input and output, writes script lines to it and
 * cuts the bytes that come back into lines. Bytes read past a newline wait in m_pending for the
 * next read, so a line may arrive in pieces or several at once. m_pid doubles as the running flag:
 * it is positive from a successful fork until kill or finish has reaped the child, and the
 * destructor goes by it.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/io/WriteAll.h"

namespace soak {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& errorLog) {
    int in[2];
    int out[2];
    // O_CLOEXEC keeps these ends out of any other program this process starts. A stray copy of the
    // input's write end would hold back the end of file that finish relies on. The dup2 copies in
    // the child do not carry the flag.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // execv wants a null-terminated array of writable pointers. They point into argv's strings, so
    // argv must not change from here on.
    cargs.reserve(argv.size() + 1);
    for (std::string& a : argv) {
        cargs.push_back(a.data());
    }
    cargs.push_back(nullptr);
    const pid_t pid = ::fork();
    // A failed execv ends the child with 127, but the fork has succeeded by then, so started()
    // still answers true.
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        const int err = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) {
            ::dup2(err, STDERR_FILENO);
        }
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execv(program.c_str(), cargs.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    m_pid = pid;
    m_in = in[1];
    m_out = out[0];
    ::signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    if (m_pid > 0) {
        kill();
    }
    if (m_in >= 0) {
        ::close(m_in);
    }
    if (m_out >= 0) {
        ::close(m_out);
    }
}

// The constructor ignores SIGPIPE for the whole process, so writing to a game that has gone fails
// here instead of ending the caller.
bool GameProcess::send(const std::string& lines) {
    return engine::writeAll(m_in, lines);
}

std::optional<std::string> GameProcess::readLine(double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    for (;;) {
        const size_t nl = m_pending.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        // A buffered line is handed out before this check, even with a timeout of zero.
        // Milliseconds are cut to whole ones, so 0.9 ms left counts as none.
        if (left <= 0) {
            return std::nullopt;
        }
        pollfd p{m_out, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char buf[65536];
        const ssize_t n = ::read(m_out, buf, sizeof buf);
        if (n <= 0) {
            return std::nullopt;
        }
        m_pending.append(buf, static_cast<size_t>(n));
    }
}

std::optional<Json> GameProcess::state(double timeoutSeconds) {
    if (!send("state\n")) {
        return std::nullopt;
    }
    for (;;) {
        // The timeout starts afresh for each line, so other output from the game extends the total
        // wait.
        std::optional<std::string> line = readLine(timeoutSeconds);
        if (!line) {
            return std::nullopt;
        }
        if (line->rfind("{\"screen\"", 0) == 0) {
            m_lastState = *line;
            return Json::parse(*line);
        }
    }
}

void GameProcess::kill() {
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

int GameProcess::finish(double timeoutSeconds) {
    if (m_pid <= 0) {
        return -1;
    }
    ::close(m_in);
    // Marked closed so that the destructor does not close the same number again.
    m_in = -1;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill();
            return -1;
        }
        // Keep its output flowing so it never blocks on a full pipe.
        (void)readLine(0.05);
    }
}

long GameProcess::statusField(const char* key) const {
    if (m_pid <= 0) {
        return 0;
    }
    std::ifstream in("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    // For VmRSS the prefix is six characters with its colon; from "VmRSS:   1234 kB" atol skips
    // the blanks, stops at the unit and gives 1234.
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::atol(line.c_str() + prefix.size());
        }
    }
    return 0;
}

long GameProcess::residentKiB() const {
    return statusField("VmRSS");
}

long GameProcess::peakResidentKiB() const {
    return statusField("VmHWM");
}

}  // namespace soak
