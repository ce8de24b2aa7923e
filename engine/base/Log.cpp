/*
 * Formats messages, writes out those that reach the threshold and hands each line to the installed
 * sinks. The printf-style functions go through logv() to logLine(), which first serves the output
 * or stderr and then the sinks in the order they were added. Settings and sinks share one
 * LogState, reached through state() without a lock. LogCapture is a client of the same sink list:
 * it joins on construction and leaves on destruction.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel threshold = LogLevel::Warning;
    LogOutput output;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void logLine(std::string_view line, LogLevel level) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    LogState& s = state();
    if (s.echo && level >= s.threshold) {
        if (s.output) {
            s.output(level, line);
        } else {
            // A string_view need not end in a zero byte; the precision bounds what is read.
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    }
    // A sink may remove itself while it runs; iterate over a snapshot of the ids.
    std::vector<int> ids;
    ids.reserve(s.sinks.size());
    for (const SinkEntry& e : s.sinks) {
        ids.push_back(e.id);
    }
    for (int id : ids) {
        // The id is looked up again because an earlier sink may have removed this entry, which is
        // then skipped.
        auto it = std::find_if(s.sinks.begin(), s.sinks.end(),
                               [id](const SinkEntry& e) { return e.id == id; });
        if (it != s.sinks.end()) {
            it->sink(line);
        }
    }
}

void logv(LogLevel level, const char* format, va_list args) {
    char small[512];
    va_list copy;
    // vsnprintf uses up the list it gets, so the first pass takes a copy and leaves args for the
    // second.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        logLine(format, level);
        return;
    }
    // n leaves out the terminator: 511 characters fit in small, 512 need the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        logLine(std::string_view(small, static_cast<size_t>(n)), level);
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    logLine(big, level);
}

#define ENGINE_LOG_AT(level)     \
    va_list args;                \
    va_start(args, format);      \
    logv((level), format, args); \
    va_end(args)

void log(const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Info);
}

void logDebug(const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Debug);
}

void logWarning(const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Warning);
}

void logError(const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Error);
}

#undef ENGINE_LOG_AT

void setLogThreshold(LogLevel level) {
    state().threshold = level;
}

LogLevel logThreshold() {
    return state().threshold;
}

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    if (name == "debug") {
        return LogLevel::Debug;
    }
    if (name == "info") {
        return LogLevel::Info;
    }
    if (name == "warning") {
        return LogLevel::Warning;
    }
    if (name == "error") {
        return LogLevel::Error;
    }
    return std::nullopt;
}

void setLogOutput(LogOutput output) {
    state().output = std::move(output);
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    // Ids count up and are not handed out again after a removal, so an old id cannot match a newer
    // sink.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void removeLogSink(int id) {
    auto& sinks = state().sinks;
    sinks.erase(
        std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
        sinks.end());
}

void setLogEchoToStderr(bool echo) {
    state().echo = echo;
}

LogCapture::LogCapture() {
    // The sink keeps this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    m_sinkId = addLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    removeLogSink(m_sinkId);
}

bool LogCapture::contains(std::string_view line) const {
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

std::vector<std::string> LogCapture::takeNew() {
    std::vector<std::string> out(m_lines.begin() + static_cast<std::ptrdiff_t>(m_taken),
                                 m_lines.end());
    // With three lines recorded and two taken, the call returns the third and m_taken becomes 3.
    m_taken = m_lines.size();
    return out;
}

void LogCapture::clear() {
    m_lines.clear();
    // Left at its old value, it would make takeNew() start past the end of the emptied list.
    m_taken = 0;
}

}  // namespace engine
