#pragma once
// Ways to make a file that is there fail to read, for tests of read errors that are not damage,
// and to make writes fail.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace testsupport {

// Runs `body` while the process has no file descriptor left, so every open() fails with
// EMFILE; everything is given back afterwards.
inline void withoutFileDescriptors(const std::function<void()>& body) {
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    int highest = 2;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(dir)) {
            highest = std::max(highest, std::atoi(e->d_name));
        }
        ::closedir(dir);
    }
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(highest + 8);
    ::setrlimit(RLIMIT_NOFILE, &tight);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
        taken.push_back(fd);
    }
    body();
    for (int fd : taken) {
        ::close(fd);
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

// Runs `body` while no file may grow (RLIMIT_FSIZE 0, SIGXFSZ ignored): every write that
// would make a file longer fails with EFBIG, much as on a full disk; everything is given back
// afterwards.
inline void withoutRoomToWrite(const std::function<void()>& body) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    body();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
}

// Runs `check` in a child process as user and group 65534 (nobody), where permissions hold
// even when the tests run as root, and answers its exit status (-1 when it did not exit).
inline int exitStatusAsNobody(const std::function<int()>& check) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(99);
        }
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
