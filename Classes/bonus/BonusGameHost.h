#pragma once
// BonusGameHost: what the bonus pop-ups (the wheel, the double-up game, the big win) hand back to
// the screen that showed them. The stage is the host; it registers itself while it is built,
// and a host that is destroyed while registered unregisters itself, so a pop-up never reaches a
// screen that is gone. A pop-up that finds no host logs and stays quiet.

class BonusGameHost {
  public:
    virtual ~BonusGameHost();

    // The host registered last, or nullptr.
    static BonusGameHost* current();
    // Replaces the registered host (not owned; nullptr clears it).
    static void setCurrent(BonusGameHost* host);

    // The win of the last spin or feature: the double-up game's opening stake.
    virtual float getWinValue() const = 0;
    // The wheel came to rest on `prize` (never 0) and its screen is done.
    virtual void removeBonusLayer(int prize) = 0;
    // The double-up game pays a gain of `amount` coins (amounts below 1 pay nothing).
    virtual void addCoinsWinDoubleUpGame(double amount) = 0;
    // The double-up game is over.
    virtual void removeDoubleUpLayer() = 0;
    // The player dismissed the big win.
    virtual void removeBigWinLayer() = 0;
};
