/*
 * Carries out what a round asks for by updating the g_ globals, the saved settings and the coin
 * ledger. Unfinished rounds are kept per stage through keepOwed and picked up again by resume. A
 * stopped spin's window waits in m_spinLine until the first win payment takes it to the ledger, or
 * until spinEnded hands it over with a zero amount, so that a spin is passed on once.
 */
#include "stage/RoundBridge.h"

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "data/OwedRounds.h"
#include "engine/base/Log.h"

namespace {
CoinChange coinChangeFor(slotmath::Credit credit) {
    switch (credit) {
        case slotmath::Credit::Stake:
            return CoinChange::Stake;
        case slotmath::Credit::Win:
            return CoinChange::Win;
        case slotmath::Credit::FeaturePayment:
            return CoinChange::FeaturePayment;
        case slotmath::Credit::DoubleUp:
            return CoinChange::DoubleUp;
        case slotmath::Credit::LevelGift:
            return CoinChange::LevelGift;
        case slotmath::Credit::HostGrant:
            return CoinChange::HostGrant;
        case slotmath::Credit::RateGrant:
            return CoinChange::RateGrant;
    }
    // Reached only by a value outside the cases; with no default label, compilers can warn when a
    // new credit is left unmapped.
    return CoinChange::HostGrant;
}
}  // namespace

void RoundBridge::readProgress() {
    g_rSumTotalBet = AppSettings::getSumTotalBets();
    g_nBoostNum = AppSettings::getBooster();
    // Without the appload flag, the booster count just read is written back once; later calls only
    // read it.
    if (!AppSettings::getAppload()) {
        AppSettings::setBooster(g_nBoostNum);
        AppSettings::setAppload(true);
    }
}

void RoundBridge::keepOwed(const slotmath::RoundMachine& round,
                           const slotmath::RoundIntents& intents) {
    OwedRounds::keep(g_nGameStage, round.snapshot());
    if (const slotmath::RoundIntent* up = intents.find(slotmath::IntentKind::LevelUp)) {
        AppSettings::keepLevelUp(up->count, up->experience);
    }
}

bool RoundBridge::resume(slotmath::RoundMachine& round, slotmath::RoundIntents& intents) {
    const std::optional<slotmath::RoundSnapshot> owed = OwedRounds::owed(g_nGameStage);
    if (!owed) {
        return false;
    }
    if (!round.restore(*owed, intents)) {
        OwedRounds::keep(g_nGameStage, {});  // refused (logged): dropped with the next save
        return false;
    }
    engine::log("BaseStage: carrying on the round the last run left on this machine (%s)",
                slotmath::phaseName(round.phase()));
    // Kept again at once, so the store matches the restored round and a level-up among its intents
    // is held too.
    keepOwed(round, intents);
    return true;
}

// intent.experience is the new total and replaces the old one; it is not an amount to add.
void RoundBridge::takeStake(const slotmath::RoundIntent& intent) {
    g_rSumTotalBet = intent.experience;
    AppSettings::holdSumTotalBets(g_rSumTotalBet);
    CoinLedger::apply(CoinChange::Stake, intent.coins, intent.count);
}

void RoundBridge::addExperience(const slotmath::RoundIntent& intent) {
    g_rSumTotalBet = intent.experience;  // free spins count as experience
    AppSettings::setSumTotalBets(g_rSumTotalBet);
}

void RoundBridge::pay(const slotmath::RoundIntent& intent) {
    // Other credits, such as a feature payment, go without the window and leave it waiting for the
    // win.
    const bool spinLine = intent.credit == slotmath::Credit::Win && m_spinLine;
    addToBalanceAndSave(intent.coins, coinChangeFor(intent.credit),
                        spinLine ? &*m_spinLine : nullptr);
    if (intent.credit == slotmath::Credit::Win) {
        m_spinLine.reset();
    }
}

void RoundBridge::grantBoosters(const slotmath::RoundIntent& intent) {
    addToBoosterAndSave(intent.count, coinChangeFor(intent.credit));
}

void RoundBridge::levelUp(const slotmath::RoundIntent& intent) {
    // count is the level reached, not the number of levels gained.
    g_nLevel = intent.count;
    AppSettings::setLevel(g_nLevel);
    g_rSumTotalBet = intent.experience;
    AppSettings::setSumTotalBets(g_rSumTotalBet);
}

void RoundBridge::spinStopped(const slotmath::RoundMachine& round) {
    SpinWindow spin;
    spin.cells = round.window();
    spin.freeSpin = round.spinStake().freeSpins;
    m_spinLine = spin;
}

// Does nothing after a win, since pay has already cleared the window.
void RoundBridge::spinEnded() {
    if (m_spinLine) {
        addToBalanceAndSave(0.0, CoinChange::Win, &*m_spinLine);
        m_spinLine.reset();
    }
}

void RoundBridge::wheelPrizeTaken() {
    AppSettings::saveKept();
}

void RoundBridge::addToBalanceAndSave(double amount, CoinChange what, const SpinWindow* spin) {
    CoinLedger::apply(what, amount, 0, spin);
}

void RoundBridge::addToBoosterAndSave(int count, CoinChange what) {
    CoinLedger::apply(what, 0.0, count);
}
