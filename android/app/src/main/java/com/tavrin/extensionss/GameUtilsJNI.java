package com.tavrin.extensionss;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The app side of the game's host bridge. The native core calls the eleven static methods below
 * (on the game's thread, never waiting for an answer) and hears back through the three native
 * callbacks, which may be called from any thread: the core hands them to the game's thread and
 * merges those waiting (coins add up, boosters add up, advert-finished is one flag).
 *
 * Until an app plugs its advert networks and store into the places marked "SDK:", the class
 * answers as the desktop game does: an advert after a spin is over at once, free coins are 1000
 * and free boosters 20, nothing unlocks every machine, and the other calls do nothing. Its
 * answers are made on a thread of its own, so they reach the game at its next frame, never
 * inside the call that asked.
 *
 * The class needs nothing but the Java library, so it also runs in a desktop JVM.
 */
public final class GameUtilsJNI {
    static {
        // Already loaded by the activity on a phone (loading again does nothing); a desktop
        // JVM finds it on java.library.path.
        System.loadLibrary("quorrel_core");
    }

    /** Coins one free-coins answer grants (the lobby's hourly collect bonus). */
    public static final int FREE_COINS = 1000;
    /** Boosters one free-boosters answer grants (the free extra of the smallest pack). */
    public static final int FREE_BOOSTERS = 20;

    private static final ExecutorService answers = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "quorrel host answers");
        thread.setDaemon(true);
        return thread;
    });

    private GameUtilsJNI() {}

    private static void answerLater(Runnable answer) {
        answers.execute(answer);
    }

    /** After a double-up win is taken, now and then. SDK: an interstitial advert. */
    public static void showAds() {}

    /**
     * After every evaluated spin: wins is the number of winning spins since the machine opened,
     * won is "1" when this spin won. The game holds its free and automatic spins until
     * onShowAdsFinished arrives. SDK: decide from the two numbers whether to show an advert,
     * and call onShowAdsFinished when it is closed (or at once when none is shown).
     */
    public static void showAdsEverySpin(String wins, String won) {
        answerLater(GameUtilsJNI::onShowAdsFinished);
    }

    /** A machine was opened. SDK: the AppLovin advert. */
    public static void showAppLovinAds() {}

    /** The settings' more-games button. SDK: the store page of the publisher's games. */
    public static void showMoreGame() {}

    /** The rate buttons. SDK: the store page of this app. */
    public static void rateApp() {}

    /** The free-coins buttons. SDK: a rewarded offer; grant with nativeAddCoint. */
    public static void getFreeCoins() {
        answerLater(() -> nativeAddCoint(FREE_COINS));
    }

    /** The home button of a machine. SDK: the Chartboost advert. */
    public static void showChartBoost() {}

    /** The free-coins-by-video buttons. SDK: a rewarded video; grant with nativeAddCoint. */
    public static void getFreeCoinsByVideos() {
        answerLater(() -> nativeAddCoint(FREE_COINS));
    }

    /** Asked whenever the game checks a machine's lock: 1 unlocks every machine. SDK: a purchase. */
    public static int unlockAllStage() {
        return 0;
    }

    /** The free-boosters buttons. SDK: a rewarded offer; grant with nativeAddBooster. */
    public static void getFreeBooster() {
        answerLater(() -> nativeAddBooster(FREE_BOOSTERS));
    }

    /** Each time the lobby is built. SDK: preload the advert networks. */
    public static void forcePreloadAllAds() {}

    /** Grants coins (a negative amount withdraws, down to what the player has). */
    public static native void nativeAddCoint(int coins);

    /** Grants boosters (a negative amount withdraws, down to what the player has). */
    public static native void nativeAddBooster(int boosters);

    /** The advert asked for by showAdsEverySpin is over. */
    public static native void onShowAdsFinished();
}
