// BaseStage: refreshing what the screen shows: the bet labels, the win label and the
// double-up offer, the balance label with its smaller size from a million up, the booster
// labels, the score and the experience bar.

#include <cmath>
#include <cstdio>

#include "app/ResourceManager.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/Levels.h"
#include "math/StakeRules.h"
#include "paylines/PositionSetting.h"
#include "stage/BaseStage.h"

namespace {
constexpr double kMillion = 1000000.0;
constexpr float kBalanceFontSize = 12.5f;
constexpr float kMillionFontSize = 10.0f;
constexpr int kTopLabelsZ = 11;

// "%.1f" when the value has a fractional part, otherwise "%i" of its integer part.
void setBetText(engine::Label* label, float value) {
    if (label == nullptr) {
        return;
    }
    char text[32];
    if (value != std::trunc(value)) {
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
    }
    label->setString(text);
}

void setIntText(engine::Label* label, int value) {
    if (label == nullptr) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    label->setString(text);
}

}  // namespace

void BaseStage::dispLabelInfo() {
    setBetText(m_lblLineBet, m_rLineBet);
    AppSettings::setLineBet(static_cast<double>(m_rLineBet));
    m_rTotalBet = slotmath::totalBetFor(m_rLineBet, m_nLineNum);
    setBetText(m_lblTotalBet, m_rTotalBet);
    setIntText(m_lblLines, m_nLineNum);
    setIntText(m_lblLevel, g_nLevel);
}

void BaseStage::dispWinLabel() {
    if (m_lblWin != nullptr) {
        m_lblWin->setString(
            ResourceManager::returnFloatThousandCommaStringByPoint1(static_cast<double>(m_rWin)));
    }
    engine::logDebug("m_rWin=%d", static_cast<int>(m_rWin));
    if (m_rWin > 0.0f && !m_flags.freeSpinMode) {
        dispBtnDoubleUpGame();
    }
}

void BaseStage::dispBallanceLabel(double balance) {
    const bool nowMillion = balance >= kMillion;
    const bool wasMillion = m_rLastLabelBalance >= kMillion;
    if (nowMillion != wasMillion || m_lblBalance == nullptr) {
        if (m_lblBalance != nullptr) {
            m_lblBalance->removeFromParent();
        }
        const engine::Vec2 at = PositionSetting::returnPosition("labelBalance");
        m_lblBalance = makeLabel("balance", at, kTopLabelsZ, engine::Color3B::YELLOW,
                                 nowMillion ? kMillionFontSize : kBalanceFontSize);
    }
    m_lblBalance->setString(ResourceManager::returnFloatThousandCommaStringByPoint1(balance));
    m_rLastLabelBalance = balance;
}

void BaseStage::dispBoosterLabel() {
    setIntText(m_lblBoosterCount, g_nBoostNum);
    setIntText(m_lblBoosterPerSpin, m_nBoosterPerSpin);
}

void BaseStage::dispScoreLabel() {
    setIntText(m_lblExperience, slotmath::scoreLabelValue(g_nLevel, g_rSumTotalBet));
}

void BaseStage::dispLevelSprite() {
    dispScoreLabel();
    const int threshold = slotmath::levelPointThreshold(g_nLevel);
    const double ratio = slotmath::levelRatio(g_rSumTotalBet, threshold);
    if (slotmath::isLevelReached(g_rSumTotalBet, threshold)) {
        m_flags.levelReached = true;
    }
    if (m_levelBarFill != nullptr) {
        const double shown = ratio < 0.0 ? 0.0 : (ratio > 1.0 ? 1.0 : ratio);
        const float width =
            static_cast<float>(static_cast<int>(m_levelBarSize.width)) * static_cast<float>(shown);
        m_levelBarFill->setTextureRect(engine::Rect(
            0.0f, 0.0f, width, static_cast<float>(static_cast<int>(m_levelBarSize.height))));
    }
}

void BaseStage::dispBtnDoubleUpGame() {
    if (m_btnDoubleUp == nullptr || m_spinButton == nullptr) {
        return;
    }
    const engine::Vec2& spin = m_spinButton->getPosition();
    m_btnDoubleUp->setPosition(spin.x, spin.y + m_spinButton->getContentSize().height / 2.0f);
    m_btnDoubleUp->setVisible(true);
    m_flags.doubleUpOffered = true;
}

void BaseStage::hideBtnDoubleUpGame() {
    if (m_btnDoubleUp != nullptr) {
        m_btnDoubleUp->setVisible(false);
    }
    m_flags.doubleUpOffered = false;
}

void BaseStage::onBtnDoubleGame(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;  // the offer stays for when the round is idle again
    }
    hideBtnDoubleUpGame();
    dispDoubleUpLayer();
}
