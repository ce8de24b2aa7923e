#pragma once
// ScriptRunner: drives the running game from a script, one command a line, on a virtual clock.
//
//   wait SECONDS        frames of exactly 1/60 s (rounded to whole frames, at most 3600 s)
//   tap X Y             touch began and ended at the design point (x, y)
//   tap NAME            the same at the centre of a named button (see setButtonLocator); an
//                       unknown or hidden button is an error
//   press X Y | move X Y | release X Y
//   drag X1 Y1 X2 Y2 SECONDS   press at (x1, y1), one move a frame along the straight line for
//                       SECONDS (0-60; at least one frame), release at (x2, y2)
//   key CODE            key pressed and released (engine key code; 6 is the back key)
//   background          the app goes to the background (the delegate is told)
//   foreground          and comes back
//   screenshot FILE     writes the last drawn frame as a PNG
//   log                 prints the engine log lines written since the previous "log"
//   state               prints the game's state as one JSON object
//
// The program adds commands of its own with addCommand (the game's "force").
//
// Lines starting with # and blank lines are skipped. Touches and keys travel the same road as
// a real window's: they are queued on the backend and handed to the Director's input dispatch
// at once, so they reach the game before the next frame. Output goes to `out`; a bad line stops
// the run with "NAME:LINE: message" on `err`.

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace quorrelapp {

class ScriptRunner {
  public:
    using Injector = std::function<void(const engine::InputEvent&)>;

    // Where a named button is: its centre in design points, and whether it is shown.
    struct ButtonPlace {
        float x = 0.0f;
        float y = 0.0f;
        bool visible = false;
    };
    using ButtonLocator = std::function<std::optional<ButtonPlace>(const std::string& name)>;

    // A command of the program's own. check validates the arguments without touching the game
    // (false and *error, one line, when they are wrong); run carries the command out.
    struct Command {
        std::function<bool(const std::vector<std::string>& args, std::string* error)> check;
        std::function<void(const std::vector<std::string>& args)> run;
    };

    // inject queues an event on the backend the Director polls.
    ScriptRunner(Injector inject, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs every line of script. 0 when all ran; 2 after the first bad line.
    int run(std::istream& script, const std::string& scriptName, std::ostream& err);
    // One line; false and *error when it is not a valid command or cannot be carried out.
    bool execute(const std::string& line, std::string* error);

    // Makes "tap NAME" find buttons through locator.
    void setButtonLocator(ButtonLocator locator) { m_locator = std::move(locator); }
    // Adds (or replaces) a command named name.
    void addCommand(const std::string& name, Command command);

    // Frames stepped so far.
    long framesStepped() const { return m_frames; }

  private:
    void stepFrames(long frames);
    void touch(engine::InputEvent::Kind kind, float x, float y);
    void dispatch();
    bool screenshot(const std::string& path, std::string* error);

    bool tapButton(const std::string& name, std::string* error);

    Injector m_inject;
    ButtonLocator m_locator;
    std::map<std::string, Command> m_commands;
    std::ostream& m_out;
    std::vector<std::string> m_logLines;
    int m_logSink = 0;
    long m_frames = 0;
};

// The state text the driver prints: the installed state provider's, or {"screen": NAME} with
// the running scene's name (or the class of its first child), or {"screen": null}.
std::string describeState();

}  // namespace quorrelapp
