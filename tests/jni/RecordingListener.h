#pragma once
// A GameListener that writes down each callback it hears, and whether it heard it on the main
// thread.

#include <string>
#include <vector>

#include "engine/director/MainThread.h"
#include "host/GameListener.h"

class RecordingListener : public GameListener {
  public:
    void onAddCoinBonus(int coins) override { note("coins " + std::to_string(coins)); }
    void onAddBoosterBonus(int boosters) override { note("boosters " + std::to_string(boosters)); }
    void onShowAdsFinished() override { note("adsFinished"); }
    std::vector<std::string> events;

  private:
    void note(const std::string& event) {
        events.push_back(event + (engine::MainThread::isCurrent() ? "" : " OFF THE MAIN THREAD"));
    }
};
