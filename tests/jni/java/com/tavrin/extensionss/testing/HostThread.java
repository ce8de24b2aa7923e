package com.tavrin.extensionss.testing;

import com.tavrin.extensionss.GameUtilsJNI;

/** Makes the app's callbacks from a Java thread of its own, as an advert network does. */
public final class HostThread {
    private HostThread() {}

    /**
     * Makes the callback of kind "coins", "boosters" or "adsFinished" `times` times on a new
     * thread and waits for it.
     */
    public static void callBack(String kind, int amount, int times) throws InterruptedException {
        Thread thread = new Thread(() -> {
            for (int i = 0; i < times; ++i) {
                if (kind.equals("coins")) {
                    GameUtilsJNI.nativeAddCoint(amount);
                } else if (kind.equals("boosters")) {
                    GameUtilsJNI.nativeAddBooster(amount);
                } else {
                    GameUtilsJNI.onShowAdsFinished();
                }
            }
        }, "host callback");
        thread.start();
        thread.join();
    }
}
