// BaseStage: the active line count: the side line buttons that show it (lit from their
// threshold up) and select it, and the payline drawings (the win presenter's) that show it.

#include "engine/base/Log.h"
#include "engine/scene/MenuItemImage.h"
#include "math/Symbols.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

void BaseStage::dispLineInfos() {
    auto light = [this](std::vector<SideButton>& buttons,
                        const std::vector<std::string>& thresholds) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const int threshold =
                i < thresholds.size() ? slotmath::leadingInt(thresholds[i].c_str()) : 0;
            const bool lit = m_nLineNum >= threshold;
            if (buttons[i].lit != nullptr) {
                buttons[i].lit->setVisible(lit);
            }
            if (buttons[i].unlit != nullptr) {
                buttons[i].unlit->setVisible(!lit);
            }
        }
    };
    light(m_leftButtons, m_leftThresholds);
    light(m_rightButtons, m_rightThresholds);
}

void BaseStage::callLineSystem(int n) {
    if (n <= 0 || n > m_nMaxLineNum || !isContinueProcess()) {
        return;
    }
    m_nLineNum = n;
    stopWinDisplay();
    SoundManager::sharedSoundManager()->playEffect(n == 1 ? "button_decrease.mp3"
                                                          : "button_increase.mp3");
    nonVisibleLineSys();
    dispLineSysInfo(n);
    dispLabelInfo();
}

void BaseStage::showLineCount() {
    changeSymbolsZOrder(kSymbolZOrder);
    nonVisibleLineSys();
    dispLineSysInfo(m_nLineNum);
    dispLabelInfo();
    dispLineInfos();
}

void BaseStage::onLeftLineBtns(engine::Ref* sender) {
    onSideButton(sender, m_leftButtons, m_leftThresholds);
}

void BaseStage::onRightLineBtns(engine::Ref* sender) {
    onSideButton(sender, m_rightButtons, m_rightThresholds);
}

void BaseStage::onSideButton(engine::Ref* sender, const std::vector<SideButton>& buttons,
                             const std::vector<std::string>& thresholds) {
    if (!isContinueProcess()) {
        return;
    }
    size_t index = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].lit == sender || buttons[i].unlit == sender) {
            index = i;
            break;
        }
    }
    changeSymbolsZOrder(kSymbolZOrder);
    const int threshold =
        index < thresholds.size() ? slotmath::leadingInt(thresholds[index].c_str()) : 0;
    callLineSystem(threshold);
    dispLineInfos();
}
