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
#include <vector>

#include "ui/StateReport.h"

class BaseLayer;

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

// Installs gameStateJson as the engine's state provider.
void registerGameStateReport();
