#include "stage/BaseStage.h"

#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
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

namespace {
BaseStage* s_instance = nullptr;
}  // namespace

engine::Scene* BaseStage::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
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
    if (s_instance == this) {
        s_instance = nullptr;
    }
    for (SymbolInfo* info : m_symbolInfoArray) {
        info->release();
    }
}

bool BaseStage::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    m_rShownBalance = g_rMyBalance;
    m_rLastLabelBalance = 0.0;
    setTouchEnabled(true);
    setSwallowsTouches(false);
    g_nPageState = 3;
    m_flags = slotmath::RoundFlags{};
    PositionSetting::defineUserDefaults();
    StageSetting::defineUserDefaults();
    loadLineSystemInfo();
    if (m_symbolInfoArray.size() != static_cast<size_t>(slotmath::kSymbolKindCount)) {
        engine::logWarning("BaseStage: the symbol set could not be built");
        return false;
    }
    initInfo();
    m_resultKinds.fill(-1);

    loadLayers();
    loadTopToolbar();
    loadLevelBtns();
    loadLineBtns();
    loadLabels();
    initItemsLoad();
    drawLineMode();
    dispLineInfos();
    loadLuxury();

    setBtnEnabled(true);
    scheduleUpdate();
    m_nSpinsThisVisit = 0;
    m_nWinningSpinsThisVisit = 0;
    m_flags.advertShowing = false;
    GameUtils::getInstance()->setGameListener(this);
    SoundManager::sharedSoundManager()->stopLobbyMusic();
    GameUtils::getInstance()->showAppLovinAds();
    return true;
}

void BaseStage::onEnter() {
    BaseLayer::onEnter();
    if (AppDelegate* app = AppDelegate::get()) {
        app->setDailyBonusInitInfo();
    }
}

void BaseStage::onExit() {
    unscheduleUpdate();
    BaseLayer::onExit();
}

void BaseStage::loadLineSystemInfo() {
    const slotmath::LineLayout layout = LineSystemLoader::loadLineLayout(g_nGameStage);
    m_paylines = layout.paylines;
    m_lineCells = slotmath::LineCells(m_paylines);
    m_nMaxLineNum = static_cast<int>(m_paylines.size());
    m_lineSystemInfoArray.clear();
    for (const slotmath::Payline& line : m_paylines) {
        m_lineSystemInfoArray.emplace_back(LineSystemInfo::createWithPayline(line));
    }
    auto images = [](const std::vector<slotmath::SideButtonImage>& from,
                     std::vector<engine::RefPtr<LineInfo>>& to) {
        to.clear();
        for (const slotmath::SideButtonImage& image : from) {
            LineInfo* info = LineInfo::create();
            info->setImgName(image.imageName);
            info->setLineIdx(image.lineIdx);
            to.emplace_back(info);
        }
    };
    images(layout.leftImages, m_leftImages);
    images(layout.rightImages, m_rightImages);
    m_leftThresholds = layout.leftThresholds;
    m_rightThresholds = layout.rightThresholds;
    loadSymbolInfo();
}

void BaseStage::loadSymbolInfo() {
    for (SymbolInfo* info : m_symbolInfoArray) {
        info->release();
    }
    m_symbolInfoArray.clear();
    for (int r = 0; r < slotmath::kSymbolKindCount; ++r) {
        const slotmath::SymbolEntry& entry = m_symbolList[static_cast<size_t>(r)];
        const int replaceIdx = StageSetting::getReplaceIdx(r + 1);
        SymbolInfo* info = SymbolInfo::create();
        if (info == nullptr) {
            return;
        }
        info->setAnimationNum(entry.animationNum);
        info->setSzName(entry.imageName);
        info->setMatch(entry.match);
        info->setType(entry.kind);
        if (slotmath::isNormalKind(entry.kind)) {
            info->setReplaceIdx(replaceIdx);
        }
        for (int i = 0; i < entry.scoreCount; ++i) {
            info->setScoreInfo(entry.score[static_cast<size_t>(i)]);
        }
        info->setArrayIdx(entry.arrayIdx);
        info->retain();
        m_symbolInfoArray.push_back(info);
    }
}

int BaseStage::returnIdxBySymbolIdx(int kind) const {
    return slotmath::returnIdxBySymbolIdx(kind, m_symbolList);
}

void BaseStage::initItemsLoad() {
    m_flags.spinning = false;
    for (int r = 0; r < kReelCount; ++r) {
        Reel& reel = m_reels[static_cast<size_t>(r)];
        for (int q = 0; q < kMaxStripLength; ++q) {
            dropHolder(reel, q);
        }
        reel.length = kWindowLength;
        reel.marks = slotmath::ReelMarks{};
    }
    for (int r = 0; r < kReelCount; ++r) {
        Reel& reel = m_reels[static_cast<size_t>(r)];
        for (int q = 0; q < kWindowLength; ++q) {
            const int idx = slotmath::drawResultSymbol([this] { return generateRandomIdx(); },
                                                       reel.marks, m_symbolList);
            placeHolder(r, q, idx, true);
        }
    }
}

void BaseStage::changeSymbolsZOrder(int z) {
    for (Reel& reel : m_reels) {
        for (int q = 0; q < kRowCount; ++q) {
            if (SymbolSprite* holder = reel.positions[static_cast<size_t>(q)].get()) {
                holder->getsprite()->setLocalZOrder(z);
            }
        }
    }
}

SymbolSprite* BaseStage::holderAtCell(int cell) const {
    if (cell < 0 || cell >= kCellCount) {
        return nullptr;
    }
    const Reel& reel = m_reels[static_cast<size_t>(cell % kReelCount)];
    return reel.positions[static_cast<size_t>(2 - cell / kReelCount)].get();
}

SymbolInfo* BaseStage::returnCellSymbol(int cell) const {
    const SymbolSprite* holder = holderAtCell(cell);
    return holder != nullptr ? holder->getSymbolInfo() : nullptr;
}

slotmath::Window BaseStage::currentWindow() const {
    slotmath::Window window{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        const SymbolInfo* info = returnCellSymbol(cell);
        window[static_cast<size_t>(cell)] = static_cast<std::int8_t>(info ? info->getType() : -1);
    }
    return window;
}

DrawLine* BaseStage::getDrawLine(int i) const {
    return (i >= 0 && i < slotmath::kMaxLineSystems) ? m_drawLines[static_cast<size_t>(i)]
                                                     : nullptr;
}

void BaseStage::updateReelPictures() {
    for (Reel& reel : m_reels) {
        for (int q = 0; q < reel.length; ++q) {
            if (SymbolSprite* holder = reel.positions[static_cast<size_t>(q)].get()) {
                holder->pushStateToSprite();
            }
        }
    }
}

void BaseStage::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    BaseLayer::draw(renderer, transform);
    for (Reel& reel : m_reels) {
        for (int q = 0; q < reel.length; ++q) {
            if (SymbolSprite* holder = reel.positions[static_cast<size_t>(q)].get()) {
                holder->draw(renderer, transform);
            }
        }
    }
}
