#pragma once
// GameStateReport: the game described as one JSON object for tools and whole-game tests (the
// headless driver's "state" command), and the named buttons the driver's "tap NAME" presses.
// Read-only: building the report changes nothing.
//
// Every report has, in this order:
//   "screen"      the class name of the screen in front: the last BaseLayer child of the
//                 running scene (the scene's own name, or "Scene", when it has none)
//   "popups"      the class names of the pop-ups shown, bottom first: every BaseLayer added
//                 right onto the screen or onto a pop-up that is visible (it and all its
//                 ancestors), in drawing order (a BaseLayer deeper inside, such as a tile in a
//                 scroller, is a part of the screen)
//   "balance", "boosters", "level", "experience", "stage" (index 0-5 of the machine on the
//                 screen, null elsewhere), "forcedQueued" (windows queued by the driver's
//                 "force")
//   the screen's own keys (BaseLayer::reportState), at the top level
//   "buttons"     name -> {"x", "y", "enabled", "visible"} for every named button of the screen
//                 and its pop-ups, x and y the design point of the button's centre
//   "labels"      name -> the text shown, for every named Label of the screen and its pop-ups
//   for each pop-up shown that adds keys: its class name -> an object of those keys
//   "notice"      while a ToastLayer is up, its text
//
// How a screen or pop-up takes part, with no JSON written by hand:
//   - a button is any engine::MenuItem with a node name (setName("betPlus")); it is enabled
//     when the item and the menu holding it are, visible when it and all its ancestors are;
//   - a label is any engine::Label with a node name;
//   - names inside a pop-up are prefixed with the pop-up's class name and a dot
//     ("BonusWheelLayer.spin"; a PopupLayer's className(), else the C++ class name); names of
//     the screen itself are used as they are; a PopupLayer's touch zones are buttons too;
//   - buttons that are not menu items (the stage's spin button, a plain sprite) and keys of
//     its own a layer adds in BaseLayer::reportState through StateReport.
// When two buttons (or labels) share a name, the first visible one is reported (a side line
// button's lit and unlit variants share one name, only one of them is shown).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}
class BaseLayer;

// The keys a screen or pop-up adds to the report.
class StateReport {
  public:
    // value is JSON text ("12", "true", "[1, 2]", "{\"a\": 1}").
    void addJson(const std::string& key, std::string value);
    void addInt(const std::string& key, long long value);
    // Money and other amounts: up to 10 significant digits, no trailing zeros ("2.5", "150").
    void addNumber(const std::string& key, double value);
    // A float amount in the fewest digits that read back as the same float (0.1f is "0.1").
    void addFloat(const std::string& key, float value);
    void addBool(const std::string& key, bool value);
    void addString(const std::string& key, const std::string& value);
    // A button that is not a menu item: its centre is the node's bounding-box centre in design
    // space; visible when it and all its ancestors are.
    void addButton(const std::string& name, const engine::Node* node, bool enabled);

    // The keys as one JSON object.
    std::string json() const;

    struct Button {
        std::string name;
        float x = 0.0f;
        float y = 0.0f;
        bool enabled = false;
        bool visible = false;
    };
    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_entries; }
    const std::vector<Button>& buttons() const { return m_buttons; }

  private:
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::vector<Button> m_buttons;
};

std::string gameStateJson();

// The screen in front and the pop-ups shown over it, bottom first: the layers the report's
// "screen" and "popups" name (screen nullptr when no game screen runs).
struct ShownLayers {
    BaseLayer* screen = nullptr;
    std::vector<BaseLayer*> popups;
};
ShownLayers shownLayers();

// The named button as the report lists it (see above), or nothing when no button has the name.
std::optional<StateReport::Button> findReportedButton(const std::string& name);

// A number as the report writes it: %.10g, so 2.5 is "2.5" and 150 is "150"; from a billion
// up, exactly when ten digits cannot (coins: 12345678901.5); null when it is not finite.
std::string reportNumber(double value);

// Installs gameStateJson as the engine's state provider.
void registerGameStateReport();
