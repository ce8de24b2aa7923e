#pragma once
// The engine log: one stream of text lines for the whole process.
//
// Every line goes to stderr (unless turned off) and to every installed sink, so tests and the
// headless driver can read exact lines such as "Culumn Num1      ==%i". Main thread only.

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one printf-formatted line. A trailing newline is not needed and is not added twice.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);
void logLine(std::string_view line);

using LogSink = std::function<void(std::string_view line)>;

// Installs a sink that receives every later line; the id removes it again.
int addLogSink(LogSink sink);
void removeLogSink(int id);

// Whether lines are also echoed to stderr (on by default; tests and tools may turn it off).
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
