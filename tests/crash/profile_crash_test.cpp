// Kills a saving child (profile_crash_child) with SIGKILL at random moments and checks the
// profile after every kill:
//   - it parses as a dictionary (never torn, never empty);
//   - it holds a state the child wrote: booster == balance or booster == balance - 1;
//   - no acknowledged save is lost: balance is the last acknowledged n or n + 1;
//   - nothing was found damaged and moved aside.
//   profile_crash_test <child program> <kills> [seed]
// Prints the number of kills, how many landed while a save was in flight, and the saves made.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/base/Value.h"
#include "engine/io/Plist.h"

namespace {

std::string g_folder;  // kept on failure for a look, removed on success

int fail(const std::string& why) {
    std::fprintf(stderr, "profile_crash_test: FAILED: %s (files kept in %s)\n", why.c_str(),
                 g_folder.c_str());
    return 1;
}

// Reads what the child said so far without waiting (the pipe is non-blocking); keeps the last
// acknowledged number.
struct ChildOutput {
    std::string pending;
    long long lastAck = -1;
    bool ready = false;
    long long readyAt = 0;

    void drain(int fd) {
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) {
                return;
            }
            pending.append(buf, static_cast<size_t>(n));
            size_t nl;
            while ((nl = pending.find('\n')) != std::string::npos) {
                std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                if (line.rfind("ready ", 0) == 0) {
                    ready = true;
                    readyAt = std::atoll(line.c_str() + 6);
                    lastAck = readyAt;
                } else {
                    lastAck = std::atoll(line.c_str());
                }
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: profile_crash_test <child> <kills> [seed]\n");
        return 2;
    }
    const std::string child = argv[1];
    const int kills = std::atoi(argv[2]);
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                   : static_cast<unsigned>(std::random_device{}());
    std::mt19937 rng(seed);
    // Long enough to cover several saves (each one fsyncs twice), short enough to land inside.
    std::uniform_int_distribution<int> delayMicros(0, 40000);

    char pattern[] = "/tmp/quorrel-crash-XXXXXX";
    if (!::mkdtemp(pattern)) {
        return fail(std::string("mkdtemp: ") + std::strerror(errno));
    }
    const std::string dir = pattern;
    g_folder = dir;
    const std::string profile = dir + "/GameInfo.plist";
    std::printf("profile_crash_test: seed %u, folder %s\n", seed, dir.c_str());
    std::fflush(stdout);

    long long saves = 0;
    int midSave = 0;
    for (int k = 0; k < kills; ++k) {
        int out[2];
        if (::pipe(out) != 0) {
            return fail("pipe");
        }
        pid_t pid = ::fork();
        if (pid < 0) {
            return fail("fork");
        }
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(child.c_str(), child.c_str(), dir.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(out[1]);
        ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
        ChildOutput said;
        // Wait for the child to be set up, then let it save for a random while.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!said.ready && std::chrono::steady_clock::now() < deadline) {
            said.drain(out[0]);
            if (!said.ready) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        if (!said.ready) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return fail("child never became ready (kill " + std::to_string(k) + ")");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        said.drain(out[0]);
        ::close(out[0]);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            return fail("child ended on its own (kill " + std::to_string(k) + ")");
        }

        engine::PlistDocument doc = engine::readPlistFile(profile);
        if (said.lastAck <= 0 && doc.status == engine::PlistStatus::NotFound) {
            continue;  // killed before the very first save
        }
        if (doc.status != engine::PlistStatus::Ok || !doc.root.isMap()) {
            return fail("kill " + std::to_string(k) + ": profile does not parse: " + doc.error);
        }
        const engine::ValueMap& values = doc.root.asMap();
        long long balance = engine::valueFor(values, "balance").asInt64();
        long long booster = engine::valueFor(values, "booster").asInt64();
        bool boosterPresent = !engine::valueFor(values, "booster").isNull();
        bool consistent =
            booster == balance || (booster == balance - 1) || (!boosterPresent && balance == 1);
        if (!consistent) {
            return fail("kill " + std::to_string(k) + ": balance " + std::to_string(balance) +
                        " with booster " + std::to_string(booster) + " was never written");
        }
        if (balance < said.lastAck || balance > said.lastAck + 1) {
            return fail("kill " + std::to_string(k) + ": balance " + std::to_string(balance) +
                        " but the child had acknowledged " + std::to_string(said.lastAck));
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().filename().string().find("damaged") != std::string::npos) {
                return fail("a profile was found damaged: " + entry.path().string());
            }
        }
        if (balance != said.lastAck || booster != balance) {
            ++midSave;  // the kill came between the two saves of a state or during one
        }
        saves += 2 * (said.lastAck - said.readyAt);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf(
        "profile_crash_test: %d SIGKILLs, %d inside a state's saves, %lld saves, "
        "0 torn or lost profiles\n",
        kills, midSave, saves);
    return 0;
}
