package com.tavrin.extensionss.testing;

/**
 * A bridge class that lacks most host methods: some are missing, two have other signatures
 * than the core looks for, and rateApp throws. Only getFreeCoins works.
 */
public final class ThinGameUtilsJNI {
    private static int freeCoinCalls = 0;

    private ThinGameUtilsJNI() {}

    public static synchronized int freeCoinCalls() { return freeCoinCalls; }

    public static synchronized void getFreeCoins() { ++freeCoinCalls; }

    public static void rateApp() { throw new IllegalStateException("no store on this host"); }

    public static void showAdsEverySpin(int wins, int won) {}

    public static String unlockAllStage() { return "1"; }
}
