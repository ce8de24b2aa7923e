#pragma once
// HostApplication: the platform application around the game (advertisements, the store page,
// free coins and boosters, the unlock-all switch). Every call returns at once; results come
// back later through GameUtils' callbacks (onCoinBunus, onBoosterBonus, onShowAdsFinished),
// always on the main thread.

#include <functional>
#include <string>
#include <vector>

class HostApplication {
  public:
    virtual ~HostApplication() = default;
    virtual void showAds() = 0;
    // wins and won are decimal texts: winning spins since the stage opened, 1 if this spin won.
    // The host answers with onShowAdsFinished.
    virtual void showAdsEverySpin(const std::string& wins, const std::string& won) = 0;
    virtual void showAppLovinAds() = 0;
    virtual void showMoreGame() = 0;
    virtual void rateApp() = 0;
    virtual void getFreeCoins() = 0;
    virtual void showChartBoost() = 0;
    virtual void getFreeCoinsByVideos() = 0;
    // The host's raw answer; only 1 means every stage is unlocked.
    virtual int unlockAllStage() = 0;
    virtual void getFreeBooster() = 0;
    virtual void forcePreloadAllAds() = 0;
};

// The desktop build's host: no advertisements, no store, no grants, nothing unlocked by the
// host. An advertisement after a spin is reported finished at once, through the poster when
// one is set (so the callback can run on the next frame instead of inside the caller).
class DesktopHost : public HostApplication {
  public:
    using Poster = std::function<void(std::function<void()>)>;
    void setPoster(Poster poster) { m_poster = std::move(poster); }
    // A poster that runs the callback at the next frame of the Director, on the main thread
    // (the game's own host uses it: an advert's end never arrives inside the spin's code).
    static Poster nextFramePoster();

    void showAds() override {}
    void showAdsEverySpin(const std::string& wins, const std::string& won) override;
    void showAppLovinAds() override {}
    void showMoreGame() override {}
    void rateApp() override {}
    void getFreeCoins() override {}
    void showChartBoost() override {}
    void getFreeCoinsByVideos() override {}
    int unlockAllStage() override { return 0; }
    void getFreeBooster() override {}
    void forcePreloadAllAds() override {}

  private:
    Poster m_poster;
};

// A host for tests: records every call as one text line ("showAdsEverySpin 3 1",
// "unlockAllStage -> 0") and answers unlockAllStage with a settable value. It never calls back
// by itself; tests drive the callbacks through GameUtils.
class RecordingHost : public HostApplication {
  public:
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    void setUnlockAllStageAnswer(int answer) { m_unlockAnswer = answer; }

    void showAds() override { m_calls.push_back("showAds"); }
    void showAdsEverySpin(const std::string& wins, const std::string& won) override {
        m_calls.push_back("showAdsEverySpin " + wins + " " + won);
    }
    void showAppLovinAds() override { m_calls.push_back("showAppLovinAds"); }
    void showMoreGame() override { m_calls.push_back("showMoreGame"); }
    void rateApp() override { m_calls.push_back("rateApp"); }
    void getFreeCoins() override { m_calls.push_back("getFreeCoins"); }
    void showChartBoost() override { m_calls.push_back("showChartBoost"); }
    void getFreeCoinsByVideos() override { m_calls.push_back("getFreeCoinsByVideos"); }
    int unlockAllStage() override {
        m_calls.push_back("unlockAllStage -> " + std::to_string(m_unlockAnswer));
        return m_unlockAnswer;
    }
    void getFreeBooster() override { m_calls.push_back("getFreeBooster"); }
    void forcePreloadAllAds() override { m_calls.push_back("forcePreloadAllAds"); }

  private:
    std::vector<std::string> m_calls;
    int m_unlockAnswer = 0;
};
