#pragma once
// One run of the game program, headless, driven through its script on standard input: lines
// go in, the state lines come back. The soak and the kill test drive the whole game this way,
// exactly as a test script would.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace soak {

using engine::Json;

class GameProcess {
  public:
    // Starts `program` with `args`; its standard error goes to `errorLog` (appended).
    GameProcess(const std::string& program, const std::vector<std::string>& args,
                const std::string& errorLog);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Sends script lines (each ending in '\n'); false when the game has gone.
    bool send(const std::string& lines);
    // Sends "state" and answers the state line that comes back, or nothing when the game has
    // gone or said nothing for `timeoutSeconds` of wall time.
    std::optional<Json> state(double timeoutSeconds = 120.0);
    // The raw text of the last state line read.
    const std::string& lastStateText() const { return m_lastState; }

    // Ends the game at once (SIGKILL) and reaps it.
    void kill();
    // Closes its input (the script ends) and waits for the exit status (-1: killed or lost).
    int finish(double timeoutSeconds = 60.0);

    // Resident memory now and at its peak, in KiB (0 when unknown).
    long residentKiB() const;
    long peakResidentKiB() const;

  private:
    std::optional<std::string> readLine(double timeoutSeconds);
    long statusField(const char* key) const;

    pid_t m_pid = -1;
    int m_in = -1;   // the game's standard input
    int m_out = -1;  // its standard output
    std::string m_pending;
    std::string m_lastState;
};

}  // namespace soak
