#pragma once
// GameListener: what the host application tells the screen that is up (the lobby or a stage).
// The listener is registered with GameUtils::setGameListener while the screen is built; a
// listener that is destroyed while registered unregisters itself, so the host's callbacks never
// reach a screen that is gone.

class GameListener {
  public:
    virtual ~GameListener();
    // The host grants coins.
    virtual void onAddCoinBonus(int coins) = 0;
    // The host grants boosters.
    virtual void onAddBoosterBonus(int boosters) = 0;
    // An advertisement that followed a spin is over.
    virtual void onShowAdsFinished() = 0;
};
