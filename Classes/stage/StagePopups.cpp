/*
 * Puts the round's pop-ups over the stage and carries the player's answers back to the round. The
 * constructor registers the kinds' placements with the host; from then on show() builds the layer
 * an intent names, sets its figures and handlers, and passes it to present(), which gives it to
 * the host. Closing runs the other way: a handler reaches close(), the host takes the layer down,
 * and the answer hook gets a RoundEvent. roundPopupOf() serves both paths: a kind it maps to
 * Popup::None produces no close event.
 */
#include "stage/StagePopups.h"

#include <string>
#include <utility>

#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/BonusWinLayer.h"
#include "bonus/BoosterWonLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "bonus/FreeSpinWonLayer.h"
#include "bonus/FreeSpinsTotalLayer.h"
#include "bonus/LevelComplete.h"
#include "bonus/RemainFreeSpinLayer.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/io/UserDefault.h"
#include "host/GameUtils.h"
#include "math/Levels.h"
#include "meta/BoosterStoreLayer.h"
#include "meta/CoinStoreLayer.h"
#include "meta/LimitRateLayer.h"
#include "meta/NoBoosterLayer.h"
#include "meta/NoMoneyLayer.h"
#include "meta/SettingLayer.h"
#include "sound/SoundManager.h"
#include "stage/InfoScreenLayer.h"

namespace {
constexpr int kPopupZ = 15;
// Below kPopupZ, so the count of spins left stays under a pop-up shown at 15.
constexpr int kRemainingSpinsZ = 9;
// One above kPopupZ, so the level-up lies over a pop-up at 15 that is still up.
constexpr int kLevelCompleteZ = 16;
constexpr int kStoreZ = 9;
// Over the shade (z-order 15) it is shown with, which would otherwise dim the screen itself.
constexpr int kSettingZ = 15;
constexpr int kPaytableZ = 9;

using slotmath::Choice;
using slotmath::Popup;
using slotmath::RoundEvent;

SoundManager* sound() {
    return SoundManager::sharedSoundManager();
}

// The round machine's pop-up a kind is.
Popup roundPopupOf(PopupKind kind) {
    switch (kind) {
        case PopupKind::BigWin:
            return Popup::BigWin;
        case PopupKind::FreeSpinsWon:
            return Popup::FreeSpinsWon;
        case PopupKind::FreeSpinsLeft:
            // None keeps close() and present() silent for this kind, although the round machine
            // does drive the free spins.
            return Popup::None;
        case PopupKind::BonusWheel:
            return Popup::BonusWheel;
        case PopupKind::BonusTotal:
            return Popup::BonusWin;
        case PopupKind::BoostersWon:
            return Popup::BoostersWon;
        case PopupKind::DoubleUp:
            return Popup::DoubleUp;
        case PopupKind::NoMoney:
            return Popup::NoMoney;
        case PopupKind::NoBoosters:
            return Popup::NoBooster;
        case PopupKind::RatePrompt:
            return Popup::RatePrompt;
        case PopupKind::LevelUp:
            return Popup::LevelUp;
        case PopupKind::Paytable:
            return Popup::Paytable;
        case PopupKind::CoinStore:
            return Popup::CoinStore;
        case PopupKind::BoosterStore:
            return Popup::BoosterStore;
        case PopupKind::Settings:
            return Popup::Settings;
        case PopupKind::FreeSpinsTotal:  // announces only: the round does not wait for it
        case PopupKind::Autoplay:        // the stage's own: the round never waits for it
            return Popup::None;
    }
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // without a case. This return covers a value outside the enumerators.
    return Popup::None;
}
}  // namespace

// m_hooks must stay declared before m_host in the class: members are initialised in declaration
// order, and the host's hooks are copied out of m_hooks after the move has filled it. The answer
// hook is not passed on, so the host never talks to the round itself.
StagePopups::StagePopups(engine::Node& owner, Hooks hooks)
    : m_hooks(std::move(hooks)),
      m_host(owner, PopupHost::Hooks{m_hooks.setButtonsEnabled, m_hooks.setShade, m_hooks.shown}) {
    define();
}

void StagePopups::define() {
    using Entrance = PopupHost::Entrance;
    using Shade = PopupHost::Shade;
    // One row of the table below; the placement goes to the host unchanged, while closeButton only
    // decides whether a handler goes with it.
    struct Definition {
        PopupKind kind;
        PopupHost::Placement placement;
        bool closeButton;  // its close handler is close(); false: the pop-up's own answers
    };
    // One row for each kind that roundPopupOf() lists. A new kind needs a row here as well as a
    // case there, and the two must agree on who answers: a row with true ends in close(), which
    // reports whatever roundPopupOf() returns.
    const Definition definitions[] = {
        {PopupKind::BigWin, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
        {PopupKind::FreeSpinsWon, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
        // Taken away when free spins end, which gives the buttons back itself.
        {PopupKind::FreeSpinsLeft, {kRemainingSpinsZ, Entrance::Grow, Shade::None, false}, false},
        {PopupKind::BonusWheel, {kPopupZ, Entrance::Grow, Shade::None}, false},
        {PopupKind::BonusTotal, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::BoostersWon, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
        {PopupKind::DoubleUp, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::NoMoney, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::NoBoosters, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::RatePrompt,
         {kPopupZ, Entrance::Kept, Shade::Dim, true, LimitRateLayer::kShowFrom,
          LimitRateLayer::kShowTo},
         true},
        {PopupKind::LevelUp, {kLevelCompleteZ, Entrance::Grow, Shade::Mask}, true},
        {PopupKind::Paytable, {kPaytableZ, Entrance::Drop, Shade::None}, false},
        {PopupKind::CoinStore, {kStoreZ, Entrance::SlideDown, Shade::None}, true},
        {PopupKind::BoosterStore, {kStoreZ, Entrance::SlideDown, Shade::None}, true},
        {PopupKind::Settings, {kSettingZ, Entrance::Scale, Shade::Mask}, false},
        {PopupKind::FreeSpinsTotal, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
        {PopupKind::Autoplay, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
    };
    for (const Definition& d : definitions) {
        // Stays empty for a row with false. The wheel then answers through its prize handler, and
        // the settings through the close handler that show() sets.
        std::function<void()> closeHandler;
        if (d.closeButton) {
            // The kind is captured by value because d refers to a row of a local table that is
            // gone once define() returns. The captured this ties the handlers to the object's
            // address, so it must not be copied or moved after construction.
            closeHandler = [this, kind = d.kind] { close(kind); };
        }
        m_host.define(d.kind, d.placement, std::move(closeHandler));
    }
}

void StagePopups::close(PopupKind kind, Choice choice) {
    // The host's result is the guard against double answers: a second tap on a close button finds
    // nothing to remove and ends here, before an event is sent.
    if (!m_host.remove(kind)) {
        return;
    }
    // The pop-up is already down when the round hears of it, so the answer may lead straight to
    // the next one. For example, BoostersWon closed with Choice::Settings sends
    // popupClosed(BoostersWon, Settings), while FreeSpinsTotal is removed without an event.
    const Popup popup = roundPopupOf(kind);
    if (popup != Popup::None) {
        m_hooks.answer(RoundEvent::popupClosed(popup, choice));
    }
}

// Hands the layer to the host and, when the host refuses it, answers in the player's place. That
// answer is sent from inside show(), so the owner must be ready for an event while it is still
// carrying out the intent that asked for the pop-up.
void StagePopups::present(PopupKind kind, engine::Node* popup) {
    if (m_host.show(kind, popup)) {
        return;
    }
    const Popup round = roundPopupOf(kind);
    if (round != Popup::None) {
        engine::logWarning("BaseStage: the %s pop-up could not be shown; the round goes on",
                           slotmath::popupName(round));
        // Sent with the event's default choice, as no player chose anything. Without it the round
        // would go on waiting for this pop-up.
        m_hooks.answer(RoundEvent::popupClosed(round));
    }
}

// The figures have two sources: counts and coins won come from the intent, the win amount, level
// and bet limits from the stage's values. Handlers are set before present(), so a layer is
// complete when it appears.
void StagePopups::show(const slotmath::RoundIntent& intent, const Values& values) {
    switch (intent.popup) {
        case Popup::BigWin:
            sound()->playBigWinSound();
            return present(PopupKind::BigWin, BigWinLayer::create(values.win));
        case Popup::FreeSpinsWon: {
            sound()->playEffect("wonfreespins.mp3");
            FreeSpinWonLayer* popup = FreeSpinWonLayer::create();
            popup->setLabel(intent.count);
            return present(PopupKind::FreeSpinsWon, popup);
        }
        case Popup::BonusWheel:
            return showWheel();
        case Popup::BonusWin: {
            sound()->playEffect("totalbonuswin.mp3");
            BonusWinLayer* popup = BonusWinLayer::create();
            popup->setLabel(static_cast<float>(intent.coins));
            return present(PopupKind::BonusTotal, popup);
        }
        case Popup::BoostersWon: {
            sound()->playEffect("wonfreespins.mp3");
            BoosterWonLayer* popup = BoosterWonLayer::create();
            popup->setLabel(intent.count);
            // A second way out beside the close button. Both go through close(), so whichever
            // comes first removes the pop-up and the other does nothing; the choice tells the
            // round which it was.
            popup->setSettingHandler([this] { close(PopupKind::BoostersWon, Choice::Settings); });
            return present(PopupKind::BoostersWon, popup);
        }
        case Popup::LevelUp: {
            LevelComplete* popup = LevelComplete::create();
            popup->setGiftString(std::to_string(slotmath::levelCompleteBonus(values.level)));
            std::string maxBet;
            // The string stays empty unless the level raised the maximum. With indexes 5 now and 4
            // before, it is nBetArray[5] with one decimal; with 5 and 5 the label is given an
            // empty string.
            if (values.maxBetIdx > values.prevMaxBetIdx) {
                maxBet = engine::formatFixed(
                    static_cast<double>(slotmath::nBetArray[static_cast<size_t>(values.maxBetIdx)]),
                    1);
            }
            popup->setMaxBetString(maxBet);
            popup->setLevelString(values.level);
            return present(PopupKind::LevelUp, popup);
        }
        case Popup::RatePrompt:
            return showRatePrompt();
        case Popup::NoMoney: {
            NoMoneyLayer* popup = NoMoneyLayer::create();
            popup->setBuyHandler([this] { close(PopupKind::NoMoney, Choice::Buy); });
            return present(PopupKind::NoMoney, popup);
        }
        case Popup::NoBooster: {
            NoBoosterLayer* popup = NoBoosterLayer::create();
            popup->setBuyHandler([this] { close(PopupKind::NoBoosters, Choice::Buy); });
            return present(PopupKind::NoBoosters, popup);
        }
        case Popup::DoubleUp: {
            DoubleUpLayer* game = DoubleUpLayer::create(values.win);
            // Reports the coins but leaves the pop-up standing. Its removal is a separate step
            // through the close button, which sends popupClosed(DoubleUp) as an event of its own.
            game->setPayHandler(
                [this](double coins) { m_hooks.answer(RoundEvent::doubleUpResult(coins)); });
            return present(PopupKind::DoubleUp, game);
        }
        case Popup::CoinStore:
            g_nPageState = 3;  // the stage hosts the store
            return present(PopupKind::CoinStore, CoinStoreLayer::create());
        case Popup::BoosterStore:
            g_nPageState = 3;
            return present(PopupKind::BoosterStore, BoosterStoreLayer::create());
        case Popup::Settings: {
            SettingLayer* setting = SettingLayer::create();
            // The handler can only be set on a layer that was made. present() is called either
            // way, so the round gets its answer even if the host does not take the pop-up.
            if (setting != nullptr) {
                setting->setCloseHandler([this] { close(PopupKind::Settings); });
            }
            return present(PopupKind::Settings, setting);
        }
        case Popup::Paytable:
            return present(PopupKind::Paytable, InfoScreenLayer::create());
        case Popup::None:
            return;
    }
}

void StagePopups::showWheel() {
    sound()->playEffect("opening_bonus_wheel.mp3");
    BonusWheelLayer* wheel = BonusWheelLayer::create();
    wheel->setPrizeHandler([this](int prize) {
        // close() is not used here, because it would report a plain close instead of the prize.
        // The check on remove() lets one prize through for each wheel shown; a repeated call finds
        // the wheel gone and sends nothing.
        if (m_host.remove(PopupKind::BonusWheel)) {
            m_hooks.answer(RoundEvent::wheelPrize(prize));
        }
    });
    present(PopupKind::BonusWheel, wheel);
}

void StagePopups::showRatePrompt() {
    // Made once per visit, kept hidden between showings.
    LimitRateLayer* prompt = m_host.get<LimitRateLayer>(PopupKind::RatePrompt);
    // The grant handler is set only when the prompt is made, and a prompt found in the host keeps
    // the one it has.
    if (prompt == nullptr) {
        prompt = LimitRateLayer::create();
        prompt->setGrantHandler([this](int coins) {
            m_rateGiftPending = true;  // the host listener's grant is the gift
            // The flag is up for this call alone, so a listener sees rateGiftPending() as true
            // only if it runs before onCoinBonus() returns.
            GameUtils::getInstance()->onCoinBonus(coins);
            m_rateGiftPending = false;
        });
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Recorded and flushed before the prompt appears, so the showing still counts if the app is
    // ended while the prompt is up.
    store->setBoolForKey(LimitRateLayer::kShowedKey, true);
    store->flush();
    present(PopupKind::RatePrompt, prompt);
}

void StagePopups::showFreeSpinsTotal(double total) {
    FreeSpinsTotalLayer* popup = FreeSpinsTotalLayer::create();
    if (popup != nullptr) {
        popup->setTotal(total);
    }
    // If this fails no event follows, since the kind maps to Popup::None; the round is not waiting
    // for one.
    present(PopupKind::FreeSpinsTotal, popup);
}

void StagePopups::showRemainingSpins(int remaining) {
    // A count already up is changed in place, so the entrance does not play again with each free
    // spin.
    if (RemainFreeSpinLayer* shown = m_host.get<RemainFreeSpinLayer>(PopupKind::FreeSpinsLeft)) {
        shown->setRemainSpinNum(remaining);
        return;
    }
    RemainFreeSpinLayer* popup = RemainFreeSpinLayer::create();
    popup->setRemainSpinNum(remaining);
    // Goes to the host directly: with no round pop-up behind this kind, a failed show has nobody
    // to answer.
    m_host.show(PopupKind::FreeSpinsLeft, popup);
}

void StagePopups::removeRemainingSpins() {
    // The result is ignored, so calling this with no count up changes nothing.
    m_host.remove(PopupKind::FreeSpinsLeft);
}
