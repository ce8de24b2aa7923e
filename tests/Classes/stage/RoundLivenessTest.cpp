// The round always comes back to idle. Many rounds play through the real stage on the shipped
// resources: forced feature windows (free spins, retriggers, bonus wheels, boosters, big wins and
// their mixtures) and natural draws, a host that answers its adverts late, early or at once and
// grants coins now and then, prompts for coins and boosters the player lacks, level-ups, the
// rate prompt, and a player who dismisses whatever shows with any of its buttons after a while.
// After every spin the player asks for, the stage must be idle again within bounded virtual
// time, every free spin awarded must have been played exactly once and no spin may have started
// that the player did not ask for.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "Classes/host/RecordingHost.h"
#include "app/GameStateReport.h"
#include "app/ResourcePaths.h"
#include "bonus/FreeSpinWonLayer.h"
#include "bonus/RemainFreeSpinLayer.h"
#include "data/GameGlobals.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "math/Features.h"
#include "math/Levels.h"
#include "math/WindowQueue.h"
#include "stage/BaseStage.h"
#include "stage/RoundWindows.h"
#include "ui/PopupLayer.h"

namespace {

constexpr float kFrame = 0.04f;
// A round with the longest chain of retriggers the windows below allow stays well inside this.
constexpr float kRoundLimitSeconds = 1500.0f;

// Windows that reach the features (cells top row first). Kinds: 0-7 normal, 8 scatter,
// 10 bonus, 11 booster.
const char* const kWindows[] = {
    "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6",        // nothing
    "0,0,0,1,2,3,4,5,6,7,1,2,3,4,5",        // a small line win
    "0,0,0,0,0,1,1,2,3,4,5,6,7,7,7",        // a big win at the full line count
    "8,8,8,3,4,5,6,7,0,1,2,3,4,5,6",        // 3 scatters
    "8,8,8,8,4,5,6,7,0,1,2,3,4,5,6",        // 4 scatters
    "8,8,8,8,8,5,6,7,0,1,2,3,4,5,6",        // 5 scatters
    "10,10,10,3,4,5,6,7,0,1,2,3,4,5,6",     // a bonus wheel
    "10,10,10,10,4,5,6,7,0,1,2,3,4,5,6",    // a wheel at two line bets
    "11,11,11,3,4,5,6,7,0,1,2,3,4,5,6",     // 3 boosters
    "11,11,11,11,11,5,6,7,0,1,2,3,4,5,6",   // 5 boosters
    "11,11,11,3,4,0,0,0,0,0,2,3,4,5,6",     // boosters with a big win
    "8,8,8,0,1,10,10,10,2,3,4,5,6,7,0",     // scatters and a wheel
    "8,8,8,0,1,11,11,11,2,3,4,5,6,7,0",     // scatters and boosters
    "10,10,10,0,1,11,11,11,2,3,4,5,6,7,0",  // a wheel and boosters
    "8,8,8,0,1,10,10,10,2,3,11,11,11,4,5",  // all three
    "8,8,8,4,5,0,0,0,1,2,3,4,5,6,7",        // scatters and a line win
};

// A host whose per-spin advert ends at once (inside the call), at the next frame or seconds
// later, as a phone's adverts do.
class LateHost : public RecordingHost {
  public:
    explicit LateHost(std::mt19937& random) : m_random(random) {}
    void showAdsEverySpin(const std::string& wins, const std::string& won) override {
        RecordingHost::showAdsEverySpin(wins, won);
        const int kind = static_cast<int>(m_random() % 4);
        if (kind == 0) {
            GameUtils::getInstance()->onShowAdsFinished();
            return;
        }
        m_dueIn.push_back(kind == 1 ? 0.0f : static_cast<float>(m_random() % 600) / 100.0f);
    }
    // Ends the adverts that are due.
    void advance(float dt) {
        for (size_t i = 0; i < m_dueIn.size();) {
            m_dueIn[i] -= dt;
            if (m_dueIn[i] <= 0.0f) {
                m_dueIn.erase(m_dueIn.begin() + static_cast<long>(i));
                GameUtils::getInstance()->onShowAdsFinished();
            } else {
                ++i;
            }
        }
    }

  private:
    std::mt19937& m_random;
    std::vector<float> m_dueIn;
};

class RoundLivenessTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        m_random.seed(static_cast<unsigned>(GetParam()));
        m_data =
            std::filesystem::temp_directory_path() /
            ("quorrel_liveness_" + std::to_string(GetParam()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);

        director()->reset();
        engine::AutoreleasePool::drain();
        m_backend = std::make_unique<engine::NullBackend>();
        director()->setBackend(m_backend.get());
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(QUORREL_SOURCE_DIR);
        files->setSearchPaths(resourceSearchPaths());
        files->setWritablePath(m_data.string());
        engine::UserDefault::destroyInstance();
        resetGameGlobals();
        m_forced.clear();
        RoundWindows::setFeed(&m_forced);
        m_previousRandom = engine::setRandomSource(
            std::make_unique<engine::SeededRandom>(static_cast<uint64_t>(GetParam())));
        auto host = std::make_unique<LateHost>(m_random);
        m_host = host.get();
        GameUtils::getInstance()->setHostApplication(std::move(host));

        g_nGameStage = GetParam() % 6;
        director()->runWithScene(BaseStage::scene());
        director()->stepFrame(0.0f);
        m_stage = BaseStage::instance();
        ASSERT_NE(m_stage, nullptr);
    }

    void TearDown() override {
        m_lastFreeSpinPopup.reset();
        director()->reset();
        engine::AutoreleasePool::drain();
        GameUtils::getInstance()->setHostApplication(nullptr);
        GameUtils::getInstance()->setGameListener(nullptr);
        engine::setRandomSource(std::move(m_previousRandom));
        RoundWindows::setFeed(nullptr);
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        m_backend.reset();
        resetGameGlobals();
        std::error_code ec;
        std::filesystem::remove_all(m_data, ec);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    int below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    void tapAt(const engine::Vec2& at) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->dispatchTouch(engine::TouchPhase::Began, 0, at);
        events->dispatchTouch(engine::TouchPhase::Ended, 0, at);
    }
    // Taps a button of the state report; false when it is not there to press.
    bool tap(const std::string& name) {
        const std::optional<StateReport::Button> button = findReportedButton(name);
        if (!button || !button->visible || !button->enabled) {
            return false;
        }
        tapAt(engine::Vec2(button->x, button->y));
        return true;
    }

    // The pop-up in front that the player can close (the free spins counter cannot be).
    BaseLayer* frontPopup() const {
        BaseLayer* front = nullptr;
        for (engine::Node* child : m_stage->getChildren()) {
            auto* layer = dynamic_cast<BaseLayer*>(child);
            if (layer != nullptr && layer->isVisible() &&
                dynamic_cast<RemainFreeSpinLayer*>(layer) == nullptr) {
                front = layer;
            }
        }
        return front;
    }

    // Every named, pressable item under node, and the touch zones of a PopupLayer.
    static void pressable(const engine::Node* node, std::vector<engine::Vec2>& out) {
        for (engine::Node* child : node->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            const auto* menu = item ? dynamic_cast<engine::Menu*>(item->getParent()) : nullptr;
            if (item != nullptr && !item->getName().empty() && item->isVisible() &&
                item->isEnabled() && (menu == nullptr || menu->isEnabled())) {
                const engine::Size size = item->getContentSize();
                out.push_back(
                    item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
            }
            if (child->isVisible()) {
                pressable(child, out);
            }
        }
    }

    // The player's answer to what shows: one of its buttons, or a touch anywhere.
    void react() {
        if (BaseLayer* popup = frontPopup()) {
            std::vector<engine::Vec2> places;
            pressable(popup, places);
            if (auto* result = dynamic_cast<PopupLayer*>(popup)) {
                for (const PopupLayer::Button& b : result->getButtons()) {
                    if (b.item == nullptr) {
                        const engine::Size size = b.node->getContentSize();
                        places.push_back(b.node->convertToWorldSpace(
                            engine::Vec2(size.width / 2, size.height / 2)));
                    }
                }
            }
            if (places.empty() || below(4) == 0) {
                // Anywhere below the top bar, whose home button would leave the machine.
                tapAt(engine::Vec2(static_cast<float>(20 + below(528)),
                                   static_cast<float>(20 + below(240))));
            } else {
                tapAt(places[static_cast<size_t>(below(static_cast<int>(places.size())))]);
            }
        }
    }

    // One frame: the host, the player's reaction (after a pause of their own), the counters.
    void step() {
        director()->stepFrame(kFrame);
        countPopupsAndSpins();
        m_host->advance(kFrame);
        m_clock += kFrame;
        if (below(2000) == 0) {
            GameUtils::getInstance()->onCoinBonus(below(3) == 0 ? -50 : 500);
        }
        if (frontPopup() != nullptr) {
            m_patience -= kFrame;
            if (m_patience <= 0.0f) {
                m_patience = static_cast<float>(below(150)) / 100.0f;
                react();
            }
        }
        countPopupsAndSpins();
    }

    void countPopupsAndSpins() {
        for (engine::Node* child : m_stage->getChildren()) {
            if (auto* won = dynamic_cast<FreeSpinWonLayer*>(child)) {
                if (m_lastFreeSpinPopup != won) {
                    m_lastFreeSpinPopup = won;
                    m_awarded += won->getValue();
                }
            }
        }
        const int spins = m_stage->round().spinsThisVisit();
        if (spins > m_spinsSeen) {
            ++(m_stage->round().spinStake().freeSpins ? m_freeEnded : m_paidEnded);
            m_spinsSeen = spins;
        }
    }

    // The player's turn at an idle stage: sometimes a change of stake, a double-up, a shortage
    // or a level-up on its way, then a spin.
    void playerTurn() {
        const char* steppers[] = {"betPlus",    "betMinus",    "linesPlus",
                                  "linesMinus", "boosterPlus", "boosterMinus"};
        if (below(4) == 0) {
            tap(steppers[below(6)]);
        }
        if (below(6) == 0 && tap("doubleUp")) {
            return;  // the double-up game is a turn of its own
        }
        if (below(12) == 0) {
            g_rMyBalance = 5.0;  // the spin will be refused for coins
        } else if (below(12) == 0) {
            g_nBoostNum = 0;  // refused for boosters when any are staked
        } else if (g_rMyBalance < 100000.0) {
            GameUtils::getInstance()->onCoinBonus(100000);
        }
        if (g_nBoostNum < 50) {
            GameUtils::getInstance()->onBoosterBonus(100);
        }
        if (below(15) == 0) {
            g_rSumTotalBet = slotmath::levelPointThreshold(g_nLevel) - 1.0;
        }
        if (below(10) < 7) {
            std::string error;
            m_forced.push(*slotmath::parseWindow(kWindows[below(std::size(kWindows))], &error));
        }
        tap("spin");
        if (m_stage->isSpinning()) {
            ++m_asked;
        } else if (below(2) == 0) {
            m_forced.clear();  // refused: the window waits for no one
        }
    }

    std::mt19937 m_random;
    std::filesystem::path m_data;
    std::unique_ptr<engine::NullBackend> m_backend;
    std::unique_ptr<engine::RandomSource> m_previousRandom;
    slotmath::WindowQueue m_forced;
    LateHost* m_host = nullptr;
    engine::RefPtr<BaseStage> m_stage;  // kept, so a machine left by mistake fails clearly
    float m_clock = 0.0f;
    float m_patience = 0.0f;
    // The pop-up counted last, held so that no later pop-up can be given its address and pass
    // for it.
    engine::RefPtr<FreeSpinWonLayer> m_lastFreeSpinPopup;
    int m_awarded = 0;    // free spins the pop-ups announced
    int m_freeEnded = 0;  // spins that ended in free-spin mode
    int m_paidEnded = 0;  // spins that ended outside it
    int m_asked = 0;      // spins the player started
    int m_spinsSeen = 0;
};

// The machine's phase, the pop-ups it awaits and what the spin still owes.
std::string whereTheRoundStands(const slotmath::RoundMachine& round) {
    std::string text = std::string(slotmath::phaseName(round.phase())) + ", showing " +
                       slotmath::popupName(round.showing()) + ", over it " +
                       slotmath::popupName(round.overlay()) + ", owed";
    for (int item = 0; item < slotmath::RoundMachine::kOwedCount; ++item) {
        if (round.owes(item)) {
            text += std::string(" ") + slotmath::owedName(item);
        }
    }
    return text;
}

TEST_P(RoundLivenessTest, EveryRoundReturnsToIdleHavingPlayedItsFreeSpinsAndNothingElse) {
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        playerTurn();
        const float started = m_clock;
        while (!m_stage->isContinueProcess() || m_stage->round().advertShowing()) {
            step();
            ASSERT_EQ(m_stage->getParent(),
                      static_cast<engine::Node*>(director()->getRunningScene()))
                << "left the machine";
            ASSERT_LT(m_clock - started, kRoundLimitSeconds)
                << "round " << round << " never came back to idle; round "
                << whereTheRoundStands(m_stage->round()) << "; free spins left "
                << m_stage->round().freeSpinsRemaining() << "\n"
                << gameStateJson();
        }
        // A moment at rest: nothing may start by itself.
        for (int i = 0; i < 100; ++i) {
            step();
        }
        ASSERT_TRUE(m_stage->isContinueProcess())
            << "round " << round << ": " << whereTheRoundStands(m_stage->round());
        EXPECT_EQ(m_stage->round().freeSpinsRemaining(), 0) << "round " << round;
        EXPECT_EQ(m_freeEnded, m_awarded) << "round " << round;
        EXPECT_EQ(m_paidEnded, m_asked) << "round " << round;
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(m_awarded, 0) << "no free spins were reached";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundLivenessTest, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
