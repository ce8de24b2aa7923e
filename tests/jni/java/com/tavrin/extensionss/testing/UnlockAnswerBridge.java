package com.tavrin.extensionss.testing;

/** A bridge class whose unlockAllStage answers what the test sets. */
public final class UnlockAnswerBridge {
    /** What unlockAllStage answers. */
    public static int answer = 0;

    private UnlockAnswerBridge() {}

    public static int unlockAllStage() { return answer; }
}
