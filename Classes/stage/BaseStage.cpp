/*
 * Builds the slot machine's screen and wires its parts together. scene() wraps a new stage in a
 * scene, and init() sets it up in order: paylines and symbols, the start values, the HUD and
 * reels, then any round still owed. Afterwards the reels report back through the hooks of
 * reelHooks(). s_instance points at one stage at a time and does not own it.
 */
#include "stage/BaseStage.h"

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "data/StageSetting.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "paylines/DrawLine.h"
#include "paylines/LineSystemLoader.h"
#include "paylines/PositionSetting.h"
#include "sound/SoundManager.h"
#include "stage/StageReporter.h"
#include "ui/Navigator.h"

namespace {
BaseStage* s_instance = nullptr;
}  // namespace

engine::Scene* BaseStage::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    // When the stage cannot be built the scene is still returned, empty, so a non-null result does
    // not prove there is a stage.
    if (BaseStage* stage = BaseStage::create()) {
        scene->addChild(stage);
    }
    return scene;
}

BaseStage* BaseStage::instance() {
    return s_instance;
}

void BaseStage::makeInstance() {
    s_instance = this;
}

BaseStage::~BaseStage() {
    // A newer stage may already have taken the pointer, and the destruction of an older one must
    // not clear it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool BaseStage::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    m_hud.resetBalance(g_rMyBalance);
    setTouchEnabled(true);
    setSwallowsTouches(false);
    g_nPageState = 3;
    PositionSetting::defineUserDefaults();
    StageSetting::defineUserDefaults();
    loadLineSystemInfo();
    // An incomplete symbol set ends init here, before the update and the host's listener are
    // registered for this stage.
    if (m_reelSet.getSymbolInfoArray().size() != static_cast<size_t>(slotmath::kSymbolKindCount)) {
        engine::logWarning("BaseStage: the symbol set could not be built");
        return false;
    }
    initInfo();

    m_hud.loadLayers();
    m_hud.loadTopToolbar();
    dispLevelSprite();
    m_hud.loadLevelBtns();
    m_hud.loadLineBtns();
    m_hud.loadLabels();
    dispLabelInfo();
    dispWinLabel();
    m_hud.dispBalanceLabel(m_hud.getShownBalance());
    dispBoosterLabel();
    dispScoreLabel();
    m_reelSet.initItemsLoad();
    m_winPresenter.drawLineMode(m_stake.maxLines());
    dispLineInfos();
    m_hud.loadLuxury();

    setBtnEnabled(true);
    // Runs once the reels, labels and buttons exist, because a round that goes on needs them.
    resumeOwedRound();
    scheduleUpdate();
    GameUtils::getInstance()->setGameListener(this);
    SoundManager::sharedSoundManager()->stopLobbyMusic();
    GameUtils::getInstance()->showAppLovinAds();
    return true;
}

void BaseStage::onEnter() {
    BaseLayer::onEnter();
    navigate::visitStarted();
}

void BaseStage::onExit() {
    unscheduleUpdate();
    BaseLayer::onExit();
}

void BaseStage::loadLineSystemInfo() {
    const slotmath::LineLayout layout = LineSystemLoader::loadLineLayout(g_nGameStage);
    m_paylines = layout.paylines;
    m_hud.setSideLayout(layout);
    m_reelSet.loadSymbolInfo();
}

// Called while m_reelSet is being constructed, before the members declared after it exist, so it
// may only capture this and must not read them.
ReelSet::Hooks BaseStage::reelHooks() {
    ReelSet::Hooks hooks;
    hooks.firstReelStopping = [this] {
        m_rWin = 0.0f;
        dispWinLabel();
    };
    hooks.allStopped = [this] { processStopSpin(); };
    return hooks;
}

void BaseStage::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    BaseLayer::draw(renderer, transform);
    m_reelSet.draw(renderer, transform);
}

// Dereferences m_round, which is empty until init() has made the round.
void BaseStage::reportState(StateReport& report) const {
    StageReporter::report(report,
                          {m_stake, *m_round, m_reelSet, m_wins, m_paylines, m_autoplay.order(),
                           m_winPresenter.held(), m_rWin, m_hud.getSpinButton()});
}
