#pragma once
// RecordingHost: a host for tests. Records every call as one text line ("showAdsEverySpin 3 1",
// "unlockAllStage -> 0") and answers unlockAllStage with a settable value. It never calls back
// by itself; tests drive the callbacks through GameUtils.

#include <string>
#include <vector>

#include "host/HostApplication.h"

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
