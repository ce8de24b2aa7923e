/*
 * Turns the lobby's state into JSON text without changing it. lobbyStateJsonMembers goes through
 * the scroller, tiles, labels, buttons and pop-ups in turn and joins the pieces by hand; button is
 * the shared piece that describes one pressable item. Label texts are read from the labels
 * themselves, so they tell what is on the screen, such as a balance still easing, and not the
 * value behind it. The result has no outer braces, so the caller has to supply them.
 */
#include "lobby/LobbyStateReport.h"

#include <cstdio>

#include "coregame/CustomScrollLayer.h"
#include "engine/base/JsonText.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "lobby/DailyBonusLayer.h"
#include "lobby/SettingLayer.h"
#include "lobby/StageLayer.h"
#include "lobby/StageSelectLayer.h"

namespace {

const char* flag(bool value) {
    return value ? "true" : "false";
}

// Whether the node and every ancestor are visible.
bool shown(const engine::Node* node) {
    // One hidden ancestor hides everything below it, so the item's own flag is not enough. Passing
    // the root ends the loop with true.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The text in extra goes in unescaped just before the closing brace, so it must be empty or start
// with a comma and hold finished JSON members.
std::string button(const std::string& name, const engine::MenuItem* item,
                   const std::string& extra = "") {
    const engine::Size size = item->getContentSize();
    // The middle is taken in the item's own space and then converted, so scroll offset and parent
    // positions are counted in: a 60 by 40 item converts its point (30, 20).
    const engine::Vec2 centre =
        item->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    char place[96];
    std::snprintf(place, sizeof place, "\"x\": %.1f, \"y\": %.1f", static_cast<double>(centre.x),
                  static_cast<double>(centre.y));
    return "{\"name\": " + engine::quoteJson(name) + ", " + place +
           ", \"enabled\": " + flag(item->isEnabled()) + ", \"visible\": " + flag(shown(item)) +
           extra + "}";
}

std::string dailyBonusJson(const DailyBonusLayer& popup) {
    int day = 0;
    for (int d = 1; d <= DailyBonusLayer::kCards; ++d) {
        // The pop-up offers no number for its pick, so each card is asked; with none lit the
        // result stays 0.
        day = popup.isCardPickedOut(d) ? d : day;
    }
    std::string amounts;
    for (int d = 1; d <= DailyBonusLayer::kCards; ++d) {
        amounts += (d == 1 ? "" : ", ") + engine::quoteJson(popup.getAmountLabel(d)->getString());
    }
    return "{\"name\": \"DailyBonusLayer\", \"card\": " + std::to_string(day) + ", \"amounts\": [" +
           amounts + "], \"buttons\": [" + button("collect", popup.getCollectButton()) + ", " +
           button("close", popup.getCloseButton()) + "]}";
}

std::string settingJson(const SettingLayer& popup) {
    const auto toggle = [](const char* name, const engine::MenuItemToggle* item) {
        // Index 0 counts as on, so the first item of a toggle has to be its on state.
        return button(name, item, std::string(", \"on\": ") + flag(item->getSelectedIndex() == 0));
    };
    return "{\"name\": \"SettingLayer\", \"buttons\": [" + button("close", popup.getCloseButton()) +
           ", " + toggle("music", popup.getMusicToggle()) + ", " +
           toggle("sound", popup.getSoundToggle()) + ", " + button("rate", popup.getRateButton()) +
           ", " + button("moreGames", popup.getMoreGamesButton()) + ", " +
           button("freeCoins", popup.getFreeCoinsButton()) + "]}";
}

}  // namespace

std::string lobbyStateJsonMembers(const StageSelectLayer& lobby) {
    const CustomScrollLayer* scroller = lobby.getScroller();
    std::string json = "\"page\": ";
    // A lobby whose scroller could not be made reports page -1.
    json +=
        std::to_string(scroller != nullptr ? static_cast<int>(scroller->getCurrentScreen()) : -1);

    std::string unlocked;
    std::string tiles;
    for (const StageLayer* tile : lobby.getTiles()) {
        // loadScrollLayer leaves a slot null when its tile could not be created.
        if (tile == nullptr) {
            continue;
        }
        const std::string number = std::to_string(tile->getStageNumber());
        if (!tile->isLocked()) {
            // The separator goes before each entry but the first; an empty string tells that
            // nothing has been written yet.
            unlocked += (unlocked.empty() ? "" : ", ") + number;
        }
        tiles += (tiles.empty() ? "" : ", ") +
                 button("tile" + number, tile->getButton(),
                        ", \"stage\": " + number + ", \"locked\": " + flag(tile->isLocked()));
    }
    json += ", \"unlocked\": [" + unlocked + "]";
    json += ", \"balanceShown\": " + engine::quoteJson(lobby.getBalanceLabel()->getString());
    json += ", \"collect\": {\"state\": " + engine::quoteJson(lobby.collectState()) +
            ", \"countdown\": " + engine::quoteJson(lobby.getTimerLabel()->getString()) + "}";

    std::string buttons;
    for (const StageSelectLayer::ButtonInfo& info : lobby.getButtons()) {
        buttons += (buttons.empty() ? "" : ", ") + button(info.name, info.item);
    }
    json += ", \"lobbyButtons\": [" + buttons + "], \"tiles\": [" + tiles + "]";

    std::string popups;
    // A pop-up is listed only while the lobby returns a pointer for it; with none the array is
    // empty.
    if (const DailyBonusLayer* daily = lobby.getDailyBonusLayer()) {
        popups += dailyBonusJson(*daily);
    }
    if (const SettingLayer* setting = lobby.getSettingLayer()) {
        popups += (popups.empty() ? "" : ", ") + settingJson(*setting);
    }
    return json + ", \"lobbyPopups\": [" + popups + "]";
}
