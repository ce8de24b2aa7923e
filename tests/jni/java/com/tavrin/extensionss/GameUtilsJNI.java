package com.tavrin.extensionss;

import java.util.ArrayList;
import java.util.List;

/**
 * The JVM test's stand-in for the phone app's bridge class. Each host method records its call
 * with its arguments; callBack makes the app's callbacks through the native methods, on the
 * calling thread or on a thread of its own. Loading the class loads the core library, as the app
 * does, which runs its JNI_OnLoad.
 */
public final class GameUtilsJNI {
    static {
        System.load(System.getProperty("quorrel.core.library"));
    }

    private static final List<String> calls = new ArrayList<>();

    /** What unlockAllStage answers. */
    public static int unlockAnswer = 0;

    private GameUtilsJNI() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls recorded since the previous time, one per line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void showAds() { record("showAds"); }
    public static void showAdsEverySpin(String wins, String won) {
        record("showAdsEverySpin " + wins + " " + won);
    }
    public static void showAppLovinAds() { record("showAppLovinAds"); }
    public static void showMoreGame() { record("showMoreGame"); }
    public static void rateApp() { record("rateApp"); }
    public static void getFreeCoins() { record("getFreeCoins on " + Thread.currentThread().getName()); }
    public static void showChartBoost() { record("showChartBoost"); }
    public static void getFreeCoinsByVideos() { record("getFreeCoinsByVideos"); }
    public static int unlockAllStage() {
        record("unlockAllStage");
        return unlockAnswer;
    }
    public static void getFreeBooster() { record("getFreeBooster"); }
    public static void forcePreloadAllAds() { record("forcePreloadAllAds"); }

    public static native void nativeAddCoint(int coins);
    public static native void nativeAddBooster(int boosters);
    public static native void onShowAdsFinished();

    /**
     * Makes one callback: kind "coins", "boosters" or "adsFinished". With ownThread it is made on
     * a new thread, which is waited for.
     */
    public static void callBack(String kind, int amount, boolean ownThread)
            throws InterruptedException {
        Runnable call = () -> {
            if (kind.equals("coins")) {
                nativeAddCoint(amount);
            } else if (kind.equals("boosters")) {
                nativeAddBooster(amount);
            } else {
                onShowAdsFinished();
            }
        };
        if (!ownThread) {
            call.run();
            return;
        }
        Thread thread = new Thread(call, "host callback");
        thread.start();
        thread.join();
    }
}
