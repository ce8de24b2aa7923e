#pragma once
// StateReport: the keys a screen or pop-up adds to the game's state report (the headless
// driver's "state", see app/GameStateReport.h) in BaseLayer::reportState, written as JSON with
// the report's number forms.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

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

    // Shown: the node and all its ancestors are visible.
    static bool isShown(const engine::Node* node);
    // The centre of the node's bounding box in design space.
    static engine::Vec2 designCentre(const engine::Node* node);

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

// A number as the report writes it: %.10g, so 2.5 is "2.5" and 150 is "150"; from a billion
// up, exactly when ten digits cannot (coins: 12345678901.5); null when it is not finite.
std::string reportNumber(double value);
