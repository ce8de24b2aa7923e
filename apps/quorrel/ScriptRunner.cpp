/*
 * Turns script text into input events, stepped frames and printed reports for the running game.
 * run hands each line to execute, which tries "wait", then "tap" with a button name, then the
 * commands added by the program, then the remaining built-in ones. Input commands queue events and
 * have the Director poll them at once, but only "wait" and "drag" step frames here, so the frame
 * count stands still between the others. Failures come back as one line of text, to which run adds
 * the script's name and line number before it stops.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <typeinfo>

#include "engine/backend/StateProvider.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/TypeName.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace quorrelapp {
namespace {

// The script's wall clock in main.cpp divides framesStepped() by 60, so the two must change
// together.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Caps one "wait" at 216000 frames. The error texts in execute spell out this limit and the next
// as plain numbers.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr double kMaxDragSeconds = 60.0;

// The blanks words() splits at (those of std::isspace), so a line of blanks has no words.
constexpr const char* kBlanks = " \t\n\v\f\r";

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(kBlanks);
    // Without this return, substr would get npos as its start and throw.
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

bool parseNumber(const std::string& text, double* value) {
    size_t used = 0;
    const std::optional<double> v = engine::parseLeadingReal(text, &used);
    // The whole word must be a number: "12x" stops short of its end and is refused. NaN has to go
    // here because it would pass the callers' range tests, where both comparisons come out false.
    if (!v || used != text.size() || !std::isfinite(*v)) {
        return false;
    }
    *value = *v;
    return true;
}

bool parseInt(const std::string& text, long* value) {
    // strtol sets errno on overflow but never clears it, so an older error would otherwise reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') {
        return false;
    }
    *value = v;
    return true;
}

// Returns false whatever happens, so a failing command can set its message and leave in one
// statement.
bool setError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
    return false;
}

}  // namespace

std::string describeState() {
    if (const auto& provider = engine::getStateProvider()) {
        return provider();
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) {
        return "{\"screen\": null}";
    }
    std::string screen = scene->getName();
    // An unnamed scene goes by the class of its first child, or by its own class when it has no
    // children.
    if (screen.empty()) {
        const auto& children = scene->getChildren();
        const engine::Node& front = children.empty() ? *scene : *children.front();
        screen = engine::shortClassName(typeid(front));
    }
    return "{\"screen\": " + engine::quoteJson(screen) + "}";
}

ScriptRunner::ScriptRunner(Injector inject, std::ostream& out)
    : m_inject(std::move(inject)), m_out(out) {
    // The sink holds this, so the runner must stay at one address until the destructor removes the
    // sink; copying is deleted for that reason. Each line is copied because a string_view does not
    // own its text.
    m_logSink =
        engine::addLogSink([this](std::string_view line) { m_logLines.emplace_back(line); });
}

ScriptRunner::~ScriptRunner() {
    engine::removeLogSink(m_logSink);
}

int ScriptRunner::run(std::istream& script, const std::string& scriptName, std::ostream& err) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the number in an error matches the script as
        // written.
        ++number;
        std::string error;
        if (!execute(line, &error)) {
            err << scriptName << ":" << number << ": " << error << "\n";
            return 2;
        }
        // Flushed after every line, so a program feeding commands through standard input can read
        // each answer before sending the next.
        m_out.flush();
    }
    return 0;
}

void ScriptRunner::dispatch() {
    engine::Director::getInstance()->pollAndDispatchInput();
}

void ScriptRunner::stepFrames(long frames) {
    engine::Director* director = engine::Director::getInstance();
    for (long i = 0; i < frames; ++i) {
        // Polling comes first so that queued events reach the game before the frame they belong
        // to. The count rises after the step, so a clock reading framesStepped() during the very
        // first frame still sees 0.
        director->pollAndDispatchInput();
        director->stepFrame(static_cast<float>(kFrameSeconds));
        ++m_frames;
    }
}

void ScriptRunner::touch(engine::InputEvent::Kind kind, float x, float y) {
    // Scripts speak in design points while events carry view coordinates, hence the conversion.
    // The event is only queued: the caller must follow with dispatch() or stepFrames().
    const engine::Vec2 pixel = engine::Director::getInstance()->convertToUI(engine::Vec2(x, y));
    engine::InputEvent e;
    e.kind = kind;
    e.x = pixel.x;
    e.y = pixel.y;
    m_inject(e);
}

bool ScriptRunner::screenshot(const std::string& path, std::string* error) {
    engine::Backend* backend = engine::Director::getInstance()->getBackend();
    engine::PixelImage image;
    if (backend == nullptr || !backend->renderer().readPixels(image)) {
        return setError(error, "screenshot: no frame has been drawn yet (wait first)");
    }
    if (!engine::savePng(image, path)) {
        return setError(error, "screenshot: cannot write \"" + path + "\"");
    }
    return true;
}

bool ScriptRunner::execute(const std::string& rawLine, std::string* error) {
    const std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') {
        return true;
    }
    // trim and words agree on what a blank is, so a line that is not empty here has at least one
    // word and w[0] exists.
    const std::vector<std::string> w = words(line);
    const std::string& command = w[0];
    const size_t argc = w.size() - 1;

    double ignoredNumber = 0;
    auto point = [&](double* x, double* y) {
        // The count is tested first, which keeps w[1] and w[2] in range.
        return argc == 2 && parseNumber(w[1], x) && parseNumber(w[2], y);
    };
    using Kind = engine::InputEvent::Kind;

    if (command == "wait") {
        double seconds = 0;
        if (argc != 1 || !parseNumber(w[1], &seconds) || seconds < 0 || seconds > kMaxWaitSeconds) {
            return setError(error, "wait takes one number of seconds from 0 to 3600");
        }
        // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s gives 1, and 0.005 s gives
        // none.
        stepFrames(std::lround(seconds / kFrameSeconds));
        return true;
    }
    // A single word that is not a number is a button name. "tap 5" therefore falls through to the
    // coordinate form and gets its error, and a button whose name reads as a number cannot be
    // reached by name.
    if (command == "tap" && argc == 1 && !parseNumber(w[1], &ignoredNumber)) {
        return tapButton(w[1], error);
    }
    // Looked up ahead of the built-in commands below, so an added command named "key" would
    // replace that one, while "wait" cannot be replaced. check may be left empty, but run must be
    // set, since calling an empty std::function throws.
    if (const auto own = m_commands.find(command); own != m_commands.end()) {
        const std::vector<std::string> args(w.begin() + 1, w.end());
        if (own->second.check && !own->second.check(args, error)) {
            return false;
        }
        own->second.run(args);
        return true;
    }
    if (command == "tap" || command == "press" || command == "move" || command == "release") {
        double x = 0;
        double y = 0;
        if (!point(&x, &y)) {
            return setError(error, command + " takes two numbers: X Y (design points)");
        }
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        if (command == "tap") {
            // Both events are queued before the one dispatch, so no frame passes between press and
            // release.
            touch(Kind::TouchBegan, fx, fy);
            touch(Kind::TouchEnded, fx, fy);
        } else {
            touch(command == "press"  ? Kind::TouchBegan
                  : command == "move" ? Kind::TouchMoved
                                      : Kind::TouchEnded,
                  fx, fy);
        }
        dispatch();
        return true;
    }
    if (command == "drag") {
        double v[5] = {};
        bool ok = argc == 5;
        // Testing ok before each read stops at the first bad number and never indexes w when the
        // count is wrong.
        for (size_t i = 0; ok && i < 5; ++i) {
            ok = parseNumber(w[i + 1], &v[i]);
        }
        if (!ok || v[4] < 0 || v[4] > kMaxDragSeconds) {
            return setError(error, "drag takes X1 Y1 X2 Y2 SECONDS (design points, 0-60 s)");
        }
        // At least one frame, so a drag of 0 seconds still sends a move and the division for t is
        // never by zero.
        const long frames = std::max(1L, std::lround(v[4] / kFrameSeconds));
        touch(Kind::TouchBegan, static_cast<float>(v[0]), static_cast<float>(v[1]));
        dispatch();
        for (long k = 1; k <= frames; ++k) {
            // t runs from 1/frames up to exactly 1, so the last move lands on the end point.
            // Dragging x from 100 to 400 in 0.5 s takes 30 frames, and frame 15 is at 250.
            // stepFrames polls the queued move before it steps, so no separate dispatch is needed.
            const double t = static_cast<double>(k) / static_cast<double>(frames);
            touch(Kind::TouchMoved, static_cast<float>(v[0] + (v[2] - v[0]) * t),
                  static_cast<float>(v[1] + (v[3] - v[1]) * t));
            stepFrames(1);
        }
        touch(Kind::TouchEnded, static_cast<float>(v[2]), static_cast<float>(v[3]));
        dispatch();
        return true;
    }
    if (command == "key") {
        long code = 0;
        if (argc != 1 || !parseInt(w[1], &code) || code < 0 || code > 1000) {
            return setError(error, "key takes one engine key code (6 is the back key)");
        }
        engine::InputEvent e;
        e.keyCode = static_cast<int>(code);
        e.kind = Kind::KeyPressed;
        m_inject(e);
        e.kind = Kind::KeyReleased;
        m_inject(e);
        dispatch();
        return true;
    }
    if (command == "background" || command == "foreground") {
        if (argc != 0) {
            return setError(error, command + " takes no arguments");
        }
        engine::InputEvent e;
        e.kind = command == "background" ? Kind::EnteredBackground : Kind::EnteredForeground;
        m_inject(e);
        dispatch();
        return true;
    }
    if (command == "screenshot") {
        // Taken from the line rather than from the split words, so a file name may contain blanks.
        const std::string path = trim(line.substr(command.size()));
        if (path.empty()) {
            return setError(error, "screenshot takes a file name");
        }
        return screenshot(path, error);
    }
    if (command == "log" || command == "state") {
        if (argc != 0) {
            return setError(error, command + " takes no arguments");
        }
        if (command == "log") {
            // The sink keeps appending while we print; take the lines first.
            std::vector<std::string> lines;
            // The swap also empties m_logLines, which makes the next "log" start after these
            // lines.
            lines.swap(m_logLines);
            for (const auto& l : lines) {
                m_out << l << "\n";
            }
        } else {
            m_out << describeState() << "\n";
        }
        return true;
    }
    // This list is kept by hand, so a new built-in command must be added here as well; the
    // program's own names follow in the map's sorted order.
    std::string known =
        "wait, tap, press, move, release, drag, key, background, foreground, screenshot, log, "
        "state";
    for (const auto& [name, unused] : m_commands) {
        known += ", " + name;
    }
    return setError(error, "unknown command \"" + command + "\" (" + known + ")");
}

void ScriptRunner::addCommand(const std::string& name, Command command) {
    m_commands[name] = std::move(command);
}

bool ScriptRunner::tapButton(const std::string& name, std::string* error) {
    // With no locator set, every name counts as not found.
    const std::optional<ButtonPlace> place =
        m_locator ? m_locator(name) : std::optional<ButtonPlace>();
    if (!place) {
        return setError(error, "tap: no button named \"" + name + "\" on the screen");
    }
    if (!place->visible) {
        return setError(error, "tap: the button \"" + name + "\" is hidden");
    }
    // The place is in design points, so it goes through the same conversion as "tap X Y".
    touch(engine::InputEvent::Kind::TouchBegan, place->x, place->y);
    touch(engine::InputEvent::Kind::TouchEnded, place->x, place->y);
    dispatch();
    return true;
}

}  // namespace quorrelapp
