#pragma once
// The engine log: one stream of text lines for the whole process, each with a level.
//
// Every line reaches every installed sink whatever its level, so tests and the headless
// driver can read exact lines such as "Culumn Num1      ==%i". Lines at or above the
// threshold (warnings by default) are also written out: to stderr, or to the output a
// platform installs (the SDL backend hands them to SDL_Log, which is a phone's system log).
// Main thread only.

#include <cstdarg>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug: per-frame and per-spin diagnostics; Info: what happened; Warning: bad data answered
// with a default, a resource missing; Error: something the player will notice.
enum class LogLevel { Debug, Info, Warning, Error };

// Writes one printf-formatted line. A trailing newline is not needed and is not added twice.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));  // Info
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(LogLevel level, const char* format, va_list args);
void logLine(std::string_view line, LogLevel level = LogLevel::Info);

using LogSink = std::function<void(std::string_view line)>;

// Installs a sink that receives every later line; the id removes it again.
int addLogSink(LogSink sink);
void removeLogSink(int id);

// Lines below the threshold are not written out (sinks still get them). Warning by default.
void setLogThreshold(LogLevel level);
LogLevel logThreshold();
// "debug", "info", "warning" or "error"; nullopt for anything else.
std::optional<LogLevel> parseLogLevel(std::string_view name);

// Where written-out lines go; an empty function restores stderr.
using LogOutput = std::function<void(LogLevel level, std::string_view line)>;
void setLogOutput(LogOutput output);

// Whether lines are written out at all (on by default; tests and tools may turn it off).
void setLogEchoToStderr(bool echo);

// Records every line logged during its lifetime. Captures nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(std::string_view line) const;
    // Lines recorded since the previous call of takeNew() (all of them on the first call).
    std::vector<std::string> takeNew();
    void clear();

  private:
    std::vector<std::string> m_lines;
    size_t m_taken = 0;
    int m_sinkId = 0;
};

}  // namespace engine
