// The core library's JNI entry points: JNI_OnLoad, which installs the JNI host, and the native
// methods of com.tavrin.extensionss.GameUtilsJNI, through which the host application calls
// back. A callback made on the main thread is delivered at once; one made on any other thread
// is handed to the main thread and delivered when its next frame starts, so the game's state
// and screens are only ever touched on the main thread.

#include <jni.h>

#include <memory>

#include "engine/director/MainThread.h"
#include "host/GameUtils.h"
#include "host/jni/JniHost.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // The library is loaded before any of its code runs, so nothing else uses GameUtils yet.
    GameUtils::getInstance()->setHostApplication(std::make_unique<JniHost>(vm));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tavrin_extensionss_GameUtilsJNI_nativeAddCoint(JNIEnv* /*env*/,
                                                                               jclass /*cls*/,
                                                                               jint coins) {
    engine::MainThread::runOrPost([coins] { GameUtils::getInstance()->onCoinBunus(coins); });
}

JNIEXPORT void JNICALL Java_com_tavrin_extensionss_GameUtilsJNI_nativeAddBooster(JNIEnv* /*env*/,
                                                                                 jclass /*cls*/,
                                                                                 jint boosters) {
    engine::MainThread::runOrPost(
        [boosters] { GameUtils::getInstance()->onBoosterBonus(boosters); });
}

JNIEXPORT void JNICALL Java_com_tavrin_extensionss_GameUtilsJNI_onShowAdsFinished(JNIEnv* /*env*/,
                                                                                  jclass /*cls*/) {
    engine::MainThread::runOrPost([] { GameUtils::getInstance()->onShowAdsFinished(); });
}

}  // extern "C"
