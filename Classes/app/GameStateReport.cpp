/*
 * Describes the current screen as JSON text, and tells callers which layers are shown and where a
 * named button lies. walkScreen goes down the node tree of the running scene and gathers pop-ups,
 * named menu items and labels; buildReport merges in what the layers add through reportState;
 * gameStateJson writes the result out. Nothing is cached, so an answer describes the moment of the
 * call, and asking again walks the tree again.
 */
#include "app/GameStateReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/BaseLayer.h"
#include "app/PopupLayer.h"
#include "app/ToastLayer.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "engine/backend/StateProvider.h"
#include "engine/base/JsonText.h"
#include "engine/base/NumberText.h"
#include "engine/base/TypeName.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "stage/RoundWindows.h"

namespace {

// Pop-ups supply their own name; other nodes get the name of their run-time C++ type. The result
// is used as the prefix of button and label names, so a changed name breaks lookups by the old
// one.
std::string className(const engine::Node& node) {
    if (const auto* popup = dynamic_cast<const PopupLayer*>(&node)) {
        return popup->className();
    }
    return engine::shortClassName(typeid(node));
}

// A hidden ancestor hides the node whatever its own flag says, so the whole chain of parents is
// checked. A null node would come out as shown, so callers must pass a real one.
bool shownOnScreen(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::Vec2 centreInDesign(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The centre is taken in the node's own space and then converted, which accounts for moved or
    // scaled parents. A node of 100 x 40 starts from the local point (50, 20).
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

const char* boolText(bool value) {
    return value ? "true" : "false";
}

// Everything the walk of the screen finds.
struct ScreenWalk {
    // The layer pointers are borrowed from the running scene and not retained, so they must not be
    // kept after it is replaced.
    BaseLayer* screen = nullptr;
    std::vector<BaseLayer*> popups;  // shown, bottom first
    std::vector<StateReport::Button> buttons;
    std::vector<std::pair<std::string, std::string>> labels;  // name -> text
};

// Adds a button unless one of that name is there; a visible one replaces a hidden one.
void addOnce(std::vector<StateReport::Button>& list, StateReport::Button button) {
    for (StateReport::Button& existing : list) {
        if (existing.name == button.name) {
            // With equal visibility the entry added first stays. A replacement takes over the old
            // entry's place in the list.
            if (!existing.visible && button.visible) {
                existing = std::move(button);
            }
            return;
        }
    }
    list.push_back(std::move(button));
}

// owner: the screen or pop-up whose names the walk is collecting; a BaseLayer added right
// onto it is a pop-up, one deeper inside (a tile in a scroller) a part of it.
void walk(const engine::Node* node, const engine::Node* owner, const std::string& prefix,
          ScreenWalk& out, std::vector<bool>& labelShown) {
    for (engine::Node* child : node->getChildren()) {
        std::string childPrefix = prefix;
        const engine::Node* childOwner = owner;
        // The test node == owner holds for direct children of the screen or of a pop-up. Since a
        // pop-up becomes the owner of its own subtree, another one added onto it is found as well.
        auto* layer = node == owner ? dynamic_cast<BaseLayer*>(child) : nullptr;
        if (layer != nullptr) {
            childOwner = layer;
            const std::string name = className(*layer);
            // The prefix is replaced, not extended: an item "ok" in a pop-up of class B that sits
            // on a pop-up of class A is named "B.ok", not "A.B.ok".
            childPrefix = name + ".";
            // A hidden pop-up stays off the list, but the walk still descends into it, so its
            // buttons are reported with visible set to false.
            if (shownOnScreen(layer)) {
                out.popups.push_back(layer);
            }
        }
        // Nodes without a name are not reported, yet their children are still visited below.
        if (!child->getName().empty()) {
            if (auto* item = dynamic_cast<const engine::MenuItem*>(child)) {
                const auto* menu = dynamic_cast<const engine::Menu*>(item->getParent());
                const engine::Vec2 at = centreInDesign(item);
                // An item in a disabled menu cannot be pressed, so both flags must be on. If the
                // parent is not a Menu, the item's own flag decides.
                StateReport::Button button{
                    prefix + child->getName(), at.x, at.y,
                    item->isEnabled() && (menu == nullptr || menu->isEnabled()),
                    shownOnScreen(item)};
                addOnce(out.buttons, std::move(button));
            } else if (auto* label = dynamic_cast<const engine::Label*>(child)) {
                const std::string name = prefix + child->getName();
                const bool shown = shownOnScreen(label);
                bool found = false;
                // Labels follow the rule of addOnce: the text of a shown label replaces that of a
                // hidden one, otherwise the first stays. labelShown runs parallel to out.labels,
                // so the two must grow together.
                for (size_t i = 0; i < out.labels.size(); ++i) {
                    if (out.labels[i].first == name) {
                        found = true;
                        if (!labelShown[i] && shown) {
                            out.labels[i].second = label->getString();
                            labelShown[i] = true;
                        }
                    }
                }
                if (!found) {
                    out.labels.emplace_back(name, label->getString());
                    labelShown.push_back(shown);
                }
            }
        }
        walk(child, childOwner, childPrefix, out, labelShown);
    }
}

ScreenWalk walkScreen() {
    ScreenWalk out;
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return out;
    }
    // If several BaseLayers sit directly in the scene, the last in child order counts as the
    // screen and the others are not walked.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<BaseLayer*>(child)) {
            out.screen = layer;
        }
    }
    if (out.screen != nullptr) {
        std::vector<bool> labelShown;
        // The empty prefix leaves the screen's own names plain, while names inside a pop-up start
        // with its class.
        walk(out.screen, out.screen, "", out, labelShown);
    }
    return out;
}

std::string screenName(const ScreenWalk& w) {
    if (w.screen != nullptr) {
        return className(*w.screen);
    }
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return "none";
    }
    return scene->getName().empty() ? "Scene" : scene->getName();
}

std::string buttonJson(const StateReport::Button& b) {
    return "{\"x\": " + reportNumber(b.x) + ", \"y\": " + reportNumber(b.y) +
           ", \"enabled\": " + boolText(b.enabled) + ", \"visible\": " + boolText(b.visible) + "}";
}

}  // namespace

std::string reportNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";  // JSON has no inf or nan
    }
    std::string text = engine::formatGeneral(value, 10);
    // Ten digits would turn 12345678901 into 12345678900, which no longer equals the value, so the
    // shortest exact form is used. Smaller numbers keep the ten-digit text even if it is slightly
    // rounded. A text that cannot be parsed also counts as different.
    if (std::fabs(value) >= 1e9 && engine::parseRealText(text) != value) {
        return engine::formatRealShortest(value);  // a balance of billions stays exact
    }
    return text;
}

// The value goes into the output as it stands, so it must already be valid JSON; plain text
// belongs in addString. Keys are written in the order of the calls and are not checked for
// duplicates.
void StateReport::addJson(const std::string& key, std::string value) {
    m_entries.emplace_back(key, std::move(value));
}

void StateReport::addInt(const std::string& key, long long value) {
    addJson(key, std::to_string(value));
}

void StateReport::addNumber(const std::string& key, double value) {
    addJson(key, reportNumber(value));
}

void StateReport::addFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        addJson(key, "null");
        return;
    }
    // The fewest digits from 6 up that read back as this float (9 always do).
    std::string text;
    // For example, 0.1f is done at 6 digits, while 16777216 reads back as 16777200 with 6 and
    // 16777220 with 7, and needs 8.
    for (int digits = 6; digits <= 9; ++digits) {
        text = engine::formatGeneral(static_cast<double>(value), digits);
        if (static_cast<float>(engine::parseRealText(text).value_or(0.0)) == value) {
            break;
        }
    }
    addJson(key, text);
}

void StateReport::addBool(const std::string& key, bool value) {
    addJson(key, boolText(value));
}

void StateReport::addString(const std::string& key, const std::string& value) {
    addJson(key, engine::quoteJson(value));
}

void StateReport::addButton(const std::string& name, const engine::Node* node, bool enabled) {
    // Lets a layer name a button whose node it has not built.
    if (node == nullptr) {
        return;
    }
    const engine::Vec2 at = centreInDesign(node);
    m_buttons.push_back(Button{name, at.x, at.y, enabled, shownOnScreen(node)});
}

std::string StateReport::json() const {
    std::string json = "{";
    for (size_t i = 0; i < m_entries.size(); ++i) {
        json += (i == 0 ? "" : ", ") + engine::quoteJson(m_entries[i].first) + ": " +
                m_entries[i].second;
    }
    return json + "}";
}

namespace {

// The walk plus the buttons the layers add themselves, screen first.
struct FullReport {
    ScreenWalk walk;
    StateReport screenKeys;
    std::vector<std::pair<std::string, StateReport>> popupKeys;  // class name -> keys
    std::vector<StateReport::Button> buttons;
};

FullReport buildReport() {
    FullReport r;
    r.walk = walkScreen();
    // Without a screen the walk found no pop-ups either, so the report stays empty.
    if (r.walk.screen != nullptr) {
        r.walk.screen->reportState(r.screenKeys);
        for (const StateReport::Button& b : r.screenKeys.buttons()) {
            r.buttons.push_back(b);
        }
    }
    for (BaseLayer* popup : r.walk.popups) {
        StateReport keys;
        popup->reportState(keys);
        const std::string name = className(*popup);
        if (const auto* base = dynamic_cast<const PopupLayer*>(popup)) {
            // Pictures of a pop-up that closes on any touch, offered as places to press.
            for (const PopupLayer::Button& zone : base->getButtons()) {
                // Zones with a menu item are left to the walk, which reads the enabled state of
                // named items. The others have no such state and are added as enabled.
                if (zone.item == nullptr) {
                    keys.addButton(zone.name, zone.node, true);
                }
            }
        }
        for (StateReport::Button b : keys.buttons()) {
            // Gives the name the same form as the walk's, so that addOnce below can recognise a
            // button that comes from both sources.
            b.name = name + "." + b.name;
            r.buttons.push_back(std::move(b));
        }
        if (!keys.entries().empty()) {
            // Moves keys away, so this must stay after the loop that copies its buttons.
            r.popupKeys.emplace_back(name, std::move(keys));
        }
    }
    for (StateReport::Button& b : r.walk.buttons) {
        // The layers' own entries are already in the list, so theirs win over the walk's unless
        // theirs is hidden and the walked one is shown.
        addOnce(r.buttons, std::move(b));
    }
    return r;
}

}  // namespace

std::string gameStateJson() {
    const FullReport r = buildReport();
    StateReport top;
    top.addString("screen", screenName(r.walk));
    std::string popups = "[";
    for (size_t i = 0; i < r.walk.popups.size(); ++i) {
        popups += (i == 0 ? "" : ", ") + engine::quoteJson(className(*r.walk.popups[i]));
    }
    top.addJson("popups", popups + "]");
    top.addNumber("balance", g_rMyBalance);
    top.addInt("boosters", g_nBoostNum);
    top.addInt("level", g_nLevel);
    top.addNumber("experience", g_rSumTotalBet);
    // The machine on the screen (0-5); null in the lobby.
    if (machineOnScreen() > 0) {
        top.addInt("stage", g_nGameStage);
    } else {
        top.addJson("stage", "null");
    }
    top.addInt("forcedQueued", RoundWindows::pending());
    top.addJson("ledgerSequence", std::to_string(CoinLedger::lastSequence()));
    StateReport options;
    options.addBool("quickStop", AppSettings::quickStop());
    options.addBool("turbo", AppSettings::turbo());
    top.addJson("options", options.json());
    // The screen's keys land beside the fixed ones without a check, so a screen must not reuse a
    // name such as "balance" or "stage". Pop-up keys go into an object under the class name
    // instead.
    for (const auto& [key, value] : r.screenKeys.entries()) {
        top.addJson(key, value);
    }
    std::string buttons = "{";
    for (size_t i = 0; i < r.buttons.size(); ++i) {
        buttons += (i == 0 ? "" : ", ") + engine::quoteJson(r.buttons[i].name) + ": " +
                   buttonJson(r.buttons[i]);
    }
    top.addJson("buttons", buttons + "}");
    std::string labels = "{";
    for (size_t i = 0; i < r.walk.labels.size(); ++i) {
        labels += (i == 0 ? "" : ", ") + engine::quoteJson(r.walk.labels[i].first) + ": " +
                  engine::quoteJson(r.walk.labels[i].second);
    }
    top.addJson("labels", labels + "}");
    for (const auto& [name, keys] : r.popupKeys) {
        top.addJson(name, keys.json());
    }
    // The key is left out when there is no toast.
    if (const ToastLayer* toast = ToastLayer::current()) {
        top.addString("notice", toast->getText());
    }
    return top.json();
}

ShownLayers shownLayers() {
    // Uses the walk alone, so no layer's reportState is called.
    ScreenWalk walk = walkScreen();
    return ShownLayers{walk.screen, std::move(walk.popups)};
}

std::optional<StateReport::Button> findReportedButton(const std::string& name) {
    const FullReport r = buildReport();
    // Hidden and disabled buttons match too, so the caller has to check the flags. The name must
    // be exact, with the class prefix for a button in a pop-up. The result is a copy and outlives
    // the report.
    for (const StateReport::Button& b : r.buttons) {
        if (b.name == name) {
            return b;
        }
    }
    return std::nullopt;
}

void registerGameStateReport() {
    // Passes the function itself, so the text is built when it is asked for; at registration
    // during launch no scene is running yet.
    engine::setStateProvider(gameStateJson);
}
