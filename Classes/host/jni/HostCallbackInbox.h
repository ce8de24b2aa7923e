#pragma once
// HostCallbackInbox: the host application's three callbacks on their way to the main thread.
//
// Contracts:
// - A callback made on the main thread reaches GameUtils (onCoinBonus, onBoosterBonus,
//   onShowAdsFinished) at once.
// - A callback made on any other thread, or before there is a main thread, is kept and merged
//   with the others kept: coin grants add up, booster grants add up, advert-finished is one
//   flag. At most one delivery is posted to the main thread at a time, so the memory used is
//   the same after one callback or a million.
// - The delivery runs when the next frame starts and hands over, in this order, the coin sum
//   in one onCoinBonus, the booster sum in one onBoosterBonus and one onShowAdsFinished, each
//   only when a callback of its kind arrived (a grant of 0 is still a grant). A sum beyond an
//   int's range is handed over an int's worth at a time, the rest at the following frames, so
//   nothing is lost (sums saturate at 64 bits, which a host could only reach with billions
//   of the largest grants).
// - A delivery dropped with the rest of the main thread's work (Director::reset) drops what it
//   would have delivered; the next callback is delivered as usual.
// Every function here is thread-safe.

class HostCallbackInbox {
  public:
    static void addCoins(int coins);
    static void addBoosters(int boosters);
    static void adsFinished();
};
