// StageSelectLayer: building the lobby, its labels, the balance easing, entering a machine
// and the host's grants.

#include "lobby/StageSelectLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coregame/CustomScrollLayer.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "lobby/DailyBonusLayer.h"
#include "lobby/StageLayer.h"
#include "lobby/StageUnlock.h"
#include "math/GameTables.h"
#include "math/Levels.h"
#include "math/LobbyRules.h"
#include "meta/SettingLayer.h"
#include "sound/SoundManager.h"
#include "ui/Navigator.h"
#include "ui/ResourceManager.h"
#include "ui/StateReport.h"
#include "ui/ToastLayer.h"
#include "ui/Tools.h"

namespace {

// The lobby whose init ran last, handed out by instance(). It is not owned: init sets it and the
// destructor clears it.
StageSelectLayer* s_instance = nullptr;

constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr float kLabelSize = 12.5f;
constexpr int kMenuZ = 6;
const engine::Color4B kYellow(255, 255, 0, 255);

engine::Sprite* placeSprite(engine::Node* parent, const std::string& file, int z,
                            const engine::Vec2& at, const engine::Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* topBarLabel(engine::Node* parent, const engine::Color4B& colour, int z,
                           const engine::Vec2& at) {
    // The text is only a filler; loadTopBar puts the real value into each label made here.
    engine::Label* label = engine::Label::createWithSystemFont("11", kFont, kLabelSize * g_rScale);
    label->setTextColor(colour);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

}  // namespace

engine::Scene* StageSelectLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    scene->setName("StageSelectLayer");
    // If the lobby cannot be created, the caller still gets a named scene, just without a lobby in
    // it.
    if (StageSelectLayer* lobby = StageSelectLayer::create()) {
        scene->addChild(lobby);
    }
    return scene;
}

StageSelectLayer* StageSelectLayer::instance() {
    return s_instance;
}

StageSelectLayer::~StageSelectLayer() {
    // A newer lobby may have taken the slot before this one is destroyed; the check keeps its
    // pointer.
    if (s_instance == this) {
        s_instance = nullptr;
    }
    for (StageLayer*& tile : m_tiles) {
        if (tile != nullptr) {
            // Gives back the reference that loadScrollLayer took with retain.
            tile->release();
            tile = nullptr;
        }
    }
}

// The order matters. The shown balance is set before initLoad prints it, so the label starts at
// the real balance with nothing to ease. searchThemeUnlock records new unlocks before the tiles
// are built, since a tile fixes its locked state in setData. The game listener is set last, when
// labels and tiles are in place.
bool StageSelectLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    m_rShownBalance = g_rMyBalance;
    s_instance = this;
    g_nPageState = 2;
    m_fSetting = false;
    searchThemeUnlock();
    initLoad();
    startBonusTimer();
    schedule([this](float dt) { onTracker(dt); }, "onTracker", kTrackerSeconds);
    scheduleUpdate();
    navigate::visitStarted();
    setTouchEnabled(true);
    setSwallowsTouches(false);
    GameUtils::getInstance()->setGameListener(this);
    return true;
}

void StageSelectLayer::onExit() {
    unscheduleUpdate();
    BaseLayer::onExit();
}

// Sets flags and clears none, so a stage whose flag was set earlier keeps it even if the present
// level alone would not unlock it.
void StageSelectLayer::searchThemeUnlock() {
    for (int i = 0; i < kStageCount; ++i) {
        if (slotmath::isStageUnlockedAtLevel(i, g_nLevel)) {
            AppSettings::setStageFlag(i, true);
        }
    }
}

void StageSelectLayer::initLoad() {
    loadBackgrounds();
    loadTopBar();
    loadButtons();
    GameUtils::getInstance()->forcePreloadAllAds();
}

// Layers the lobby by z: the scroller at 0, BG_main03 at 1, BG_main01 at 3 and the mask at 4, so
// these pictures lie over the moving tiles. The top bar and the menu use 5 and up, above the mask.
void StageSelectLayer::loadBackgrounds() {
    const engine::Vec2 origin(0.0f, 0.0f);
    placeSprite(this, "BG_main02-568h@2x.png", 0, origin, origin);
    loadScrollLayer();
    placeSprite(this, "BG_main01-568h@2x.png", 3, origin, origin);
    placeSprite(this, "BG_main03-568h@2x.png", 1, origin, origin);
    m_mask = engine::Sprite::create("BG_mask-568h@2x.png");
    m_mask->setPosition(284.0f, 160.0f);
    m_mask->setVisible(false);
    addChild(m_mask, 4);
}

// The z values rise from 5 for the backing pictures through 6 for most texts and 7 for the level
// bar to 8 for the star and the experience text, which has to stay readable over the bar.
void StageSelectLayer::loadTopBar() {
    placeSprite(this, "topbar_568.png", 5, engine::Vec2(0.0f, 320.0f * g_rY),
                engine::Vec2(0.0f, 1.0f));
    const engine::Vec2 centre(0.5f, 0.5f);
    placeSprite(this, "coin_background.png", 5, engine::Vec2(65.0f, 302.0f), centre);
    placeSprite(this, "booster_background.png", 5, engine::Vec2(230.0f, 302.0f), centre);
    placeSprite(this, "level_background.png", 5, engine::Vec2(400.0f, 301.0f), centre);
    placeSprite(this, Tools::imageNameForName("ThemeTopStar"), 8, engine::Vec2(380.0f, 304.0f),
                centre);

    m_balanceLabel = topBarLabel(this, kYellow, 6, engine::Vec2(70.0f, 305.0f));
    m_boosterLabel = topBarLabel(this, kYellow, 6, engine::Vec2(235.0f, 305.0f));
    m_levelLabel = topBarLabel(this, kYellow, 6, engine::Vec2(365.0f, 306.0f));
    m_scoreLabel = topBarLabel(this, engine::Color4B::WHITE, 8, engine::Vec2(415.0f, 306.0f));
    m_balanceLabel->setName("balance");
    m_boosterLabel->setName("boosters");
    m_levelLabel->setName("level");
    m_scoreLabel->setName("experience");
    m_levelLabel->setString(std::to_string(g_nLevel));
    dispBalanceLabel();
    dispScoreLabel();
    dispBoosterLabel();

    const engine::Vec2 topLeft(0.0f, 1.0f);
    m_levelFrame = placeSprite(this, Tools::imageNameForName("Top_levelbar_01"), 7,
                               engine::Vec2(382.0f, 315.0f), topLeft);
    // Anchored at its top left, so when dispLevelSprite narrows it the left edge stays put and the
    // bar seems to fill rightwards.
    m_levelFill = placeSprite(this, Tools::imageNameForName("Top_levelbar_02"), 7,
                              engine::Vec2(382.0f, 315.0f), topLeft);
    dispLevelSprite();

    m_timerBackground = placeSprite(this, "bg_bonus.png", 6, engine::Vec2(495.0f, 306.5f),
                                    engine::Vec2(0.5f, 0.5f));
    m_timerLabel = engine::Label::createWithSystemFont("", kFont, 15.0f * g_rScale);
    m_timerLabel->setTextColor(engine::Color4B::WHITE);
    m_timerLabel->setPosition(495.0f, 306.5f);
    m_timerLabel->setName("countdown");
    addChild(m_timerLabel, 7);
}

void StageSelectLayer::loadButtons() {
    m_collectButton = engine::MenuItemImage::create(
        Tools::imageNameForName("ThemeCollect_on"), Tools::imageNameForName("ThemeCollect_off"),
        Tools::imageNameForName("ThemeCollect_gray"),
        [this](engine::Ref* sender) { onCollection(sender); });
    m_collectButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_collectButton->setPosition(500.0f, 306.5f);

    auto* freeCoins = engine::MenuItemImage::create(
        "free_coin.png", "free_coin.png", [this](engine::Ref* sender) { onFreeCoins(sender); });
    freeCoins->setPosition(150.0f, 306.0f);
    auto* freeBoosters =
        engine::MenuItemImage::create("free_booster.png", "free_booster.png",
                                      [this](engine::Ref* sender) { onFreeBooster(sender); });
    freeBoosters->setPosition(310.0f, 306.0f);
    m_settingButton = engine::MenuItemImage::create(
        Tools::imageNameForName("BT_setting01"), Tools::imageNameForName("BT_setting02"),
        [this](engine::Ref* sender) { onSetting(sender); });
    m_settingButton->setPosition(442.0f, 26.5f);

    m_menu =
        engine::Menu::create(m_collectButton, freeCoins, freeBoosters, m_settingButton, nullptr);
    m_menu->setPosition(0.0f, 0.0f);
    addChild(m_menu, kMenuZ);
    m_collectButton->setName("collect");
    freeCoins->setName("freeCoins");
    freeBoosters->setName("freeBoosters");
    m_settingButton->setName("settings");
}

void StageSelectLayer::loadScrollLayer() {
    std::vector<engine::Layer*> pages;
    for (int n = 1; n <= kStageCount; ++n) {
        StageLayer* tile = StageLayer::create();
        if (tile == nullptr) {
            continue;
        }
        // Set before setData, so the tile knows its lobby by the time its button exists.
        tile->setSelectLayer(this);
        tile->setData(n);
        // m_tiles holds its own reference, so its pointers stay valid for the reports whatever the
        // scroller does with its pages.
        tile->retain();
        m_tiles[static_cast<size_t>(n - 1)] = tile;
        pages.push_back(tile);
    }
    m_scroller = CustomScrollLayer::nodeWithLayers(pages, kPageWidthOffset);
    if (m_scroller == nullptr) {
        // The tiles stay in m_tiles without a scroller, and reportState then gives page -1.
        return;
    }
    // g_nThemeSelectNum is 1-6; anything else wraps to a huge page number, which the scroller
    // refuses with its out-of-bounds line and stays on the first page.
    const auto page = static_cast<unsigned>(g_nThemeSelectNum - 1);
    m_scroller->selectPage(page);
    m_scroller->moveToPage(page);
    addChild(m_scroller, 0);
}

void StageSelectLayer::dispBalanceLabel() {
    m_balanceLabel->setString(
        ResourceManager::returnFloatThousandCommaStringByPoint1(m_rShownBalance));
}

void StageSelectLayer::dispBoosterLabel() {
    // update calls this every frame, so the text is set only when it differs, which spares the
    // label needless work.
    const std::string text = std::to_string(g_nBoostNum);
    if (m_boosterLabel->getString() != text) {
        m_boosterLabel->setString(text);
    }
}

void StageSelectLayer::dispScoreLabel() {
    m_scoreLabel->setString(std::to_string(slotmath::scoreLabelValue(g_nLevel, g_rSumTotalBet)));
}

// Shows the progress within the level by cutting the fill picture to a share of its width. With a
// fill 80 wide, a ratio of 0.25 shows 20 of it; a ratio of 1.5 would give 120 and is held at 80.
void StageSelectLayer::dispLevelSprite() {
    const double ratio =
        slotmath::levelRatio(g_rSumTotalBet, slotmath::levelPointThreshold(g_nLevel));
    const engine::Size size = m_levelFill->getContentSize();
    const auto w = static_cast<float>(static_cast<int>(size.width));
    const auto h = static_cast<float>(static_cast<int>(size.height));
    // The fill never reaches outside its own picture.
    const float shown = std::clamp(static_cast<float>(w * ratio), 0.0f, w);
    m_levelFill->setTextureRect(engine::Rect(0.0f, 0.0f, shown, h));
}

void StageSelectLayer::update(float /*dt*/) {
    dispBoosterLabel();
    // Runs every frame, so a setEnabled(false) made elsewhere lasts only until the next update.
    m_collectButton->setEnabled(true);
    if (m_rShownBalance != g_rMyBalance) {
        // Each frame covers a twentieth of the gap: from 1000 towards 1200 the first step is 10
        // and the next 9.5, so the label starts fast and slows down. The pace follows frames, not
        // time, as dt is unused.
        const double step = (g_rMyBalance - m_rShownBalance) / 20.0;
        m_rShownBalance += step;
        // Ever smaller steps would drag on near the end, so a step under 0.5, meaning a gap under
        // 10, jumps to the balance: a gap of 9 gives a step of 0.45 and finishes in this frame.
        // The assignment makes both values equal, which ends the easing.
        if ((step > 0.0 && step < 0.5) || (step < 0.0 && step > -0.5)) {
            m_rShownBalance = g_rMyBalance;
        }
        dispBalanceLabel();
    }
}

void StageSelectLayer::onLockedStage(int index) {
    // No hint is shown over an open pop-up, and the range check protects the table lookup below.
    if (g_fDailyBonusDisp || m_fSetting || index < 0 || index >= slotmath::kStageCount) {
        return;
    }
    const int level = slotmath::levelNumForStageLock[static_cast<size_t>(index)];
    ToastLayer::show("Reach level " + std::to_string(level) + " to unlock");
}

void StageSelectLayer::onStage(int index) {
    if (g_fDailyBonusDisp || m_fSetting) {
        return;
    }
    SoundManager::sharedSoundManager()->playEffect("button_press.mp3");
    // Asks for the unlock state itself and does not rely on the tile, whose own flag was fixed
    // when it was built.
    if (!isStageUnlocked(index)) {
        return;
    }
    // The index starts at 0 and the theme number at 1: tile 3 arrives as index 2, so g_nGameStage
    // becomes 2 and g_nThemeSelectNum 3. loadScrollLayer turns the theme number back into page 2
    // when a lobby is next built. These are set before toMachine so that they are ready when the
    // machine is built.
    g_nGameStage = index;
    g_nThemeSelectNum = index + 1;
    AppSettings::setThemeSelectIdx(index + 1);
    // The machine is built at the next frame, once the lobby and its pictures are gone.
    navigate::toMachine();
}

void StageSelectLayer::onAddCoinBonus(int coins) {
    // The label is not touched here; when g_rMyBalance changes, update eases the shown number
    // towards it.
    CoinLedger::apply(CoinChange::HostGrant, coins);
}

void StageSelectLayer::onAddBoosterBonus(int boosters) {
    // The 0.0 is the coin part, so this grant carries boosters only. The label follows at the next
    // update, which compares it with g_nBoostNum.
    CoinLedger::apply(CoinChange::HostGrant, 0.0, boosters);
}

void StageSelectLayer::reportState(StateReport& report) const {
    report.addInt("page",
                  m_scroller != nullptr ? static_cast<int>(m_scroller->getCurrentScreen()) : -1);
    std::string unlocked;
    for (const StageLayer* tile : m_tiles) {
        if (tile != nullptr && !tile->isLocked()) {
            unlocked += (unlocked.empty() ? "" : ", ") + std::to_string(tile->getStageNumber());
        }
    }
    report.addJson("unlocked", "[" + unlocked + "]");
    // This is the eased number, so while the label is catching up it differs from g_rMyBalance.
    report.addNumber("balanceShown", m_rShownBalance);
    report.addString("collectState", collectState());
    report.addString("countdown", m_timerLabel->getString());
}

void StageSelectLayer::onFreeCoins(engine::Ref* /*sender*/) {
    // Only passes the request on and adds no coins; a grant from the host comes in separately,
    // through onAddCoinBonus.
    GameUtils::getInstance()->getFreeCoins();
}

void StageSelectLayer::onFreeBooster(engine::Ref* /*sender*/) {
    // As with coins, nothing is added here; boosters arrive through onAddBoosterBonus.
    GameUtils::getInstance()->getFreeBooster();
}
