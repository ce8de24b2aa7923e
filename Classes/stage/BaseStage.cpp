#include "stage/BaseStage.h"

#include <cstdio>
#include <string>

#include "data/StageSetting.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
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
    setTouchEnabled(true);
    setSwallowsTouches(false);
    PositionSetting::defineUserDefaults();
    StageSetting::defineUserDefaults();
    loadSymbolInfo();
    if (m_symbolInfoArray.size() != static_cast<size_t>(slotmath::kSymbolKindCount)) {
        engine::log("BaseStage: the symbol set could not be built");
        return false;
    }
    s_instance = this;
    SoundManager::sharedSoundManager()->setSpin(false);
    for (size_t i = 0; i < m_stopProfile.size(); ++i) {
        m_stopProfile[i] = slotmath::nStopArray[i];
    }
    m_resultKinds.fill(-1);
    loadLayers();
    initItemsLoad();
    loadSpinButton();
    return true;
}

void BaseStage::onExit() {
    unscheduleUpdate();
    BaseLayer::onExit();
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
    m_fSpinning = false;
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

void BaseStage::processSpin() {
    if (m_fSpinning) {
        engine::log("BaseStage::processSpin: the reels are still turning, spin ignored");
        return;
    }
    m_nLandedScatter = 0;
    m_nLandedBonus = 0;
    m_nBoosterCount = 0;
    m_fBonusWon = false;
    m_fFreeSpinsWon = false;
    m_fScatterAnticipation = false;
    m_fBonusAnticipation = false;
    m_fAnticipationSound = false;
    spinBtnEnable(false);
    changeSymbolsZOrder(kSymbolZOrder);
    SoundManager::sharedSoundManager()->playBackgroundMusic();
    m_fSpinning = true;
    startReels();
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

SymbolInfo* BaseStage::returnCellSymbol(int cell) const {
    if (cell < 0 || cell >= kCellCount) {
        return nullptr;
    }
    const Reel& reel = m_reels[static_cast<size_t>(cell % kReelCount)];
    const SymbolSprite* holder = reel.positions[static_cast<size_t>(2 - cell / kReelCount)].get();
    return holder != nullptr ? holder->getSymbolInfo() : nullptr;
}

void BaseStage::processStopSpin() {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    std::string text;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const SymbolInfo* info = returnCellSymbol(cell);
        m_resultKinds[static_cast<size_t>(cell)] = info != nullptr ? info->getType() : -1;
        char part[8];
        std::snprintf(part, sizeof part, "%s%i",
                      cell == 0 ? "" : (cell % kReelCount == 0 ? " | " : " "),
                      m_resultKinds[static_cast<size_t>(cell)]);
        text += part;
    }
    engine::log("processStopSpin: %s", text.c_str());
    m_fSpinning = false;
    spinBtnEnable(true);
}

void BaseStage::dispWinLabel() {
    engine::log("m_rWin=%d", static_cast<int>(m_rWin));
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
