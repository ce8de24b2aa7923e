// The core library's JNI entry points: JNI_OnLoad, which installs the JNI host, and the native
// methods of com.tavrin.extensionss.GameUtilsJNI, through which the host application calls
// back. A callback made on the main thread is delivered at once; one made on any other thread
// (or before the game runs) is merged with the others waiting and delivered when the next
// frame starts (HostCallbackInbox.h), so the game's state and screens are only ever touched on
// the main thread. These four functions are all the library exports.

#include <jni.h>

#include <memory>

#include "host/GameUtils.h"
#include "host/jni/HostCallbackInbox.h"
#include "host/jni/JniHost.h"

extern "C" {

// JNI_ERR when the VM gives this thread no JNI 1.6 environment (or there is no VM at all):
// the JVM then refuses the library instead of the game running without its host.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    if (vm == nullptr || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK || env == nullptr) {
        return JNI_ERR;
    }
    // The library is loaded before any of its code runs, so nothing else uses GameUtils yet.
    GameUtils::getInstance()->setHostApplication(std::make_unique<JniHost>(vm));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tavrin_extensionss_GameUtilsJNI_nativeAddCoint(JNIEnv* /*env*/,
                                                                               jclass /*cls*/,
                                                                               jint coins) {
    HostCallbackInbox::addCoins(coins);
}

JNIEXPORT void JNICALL Java_com_tavrin_extensionss_GameUtilsJNI_nativeAddBooster(JNIEnv* /*env*/,
                                                                                 jclass /*cls*/,
                                                                                 jint boosters) {
    HostCallbackInbox::addBoosters(boosters);
}

JNIEXPORT void JNICALL Java_com_tavrin_extensionss_GameUtilsJNI_onShowAdsFinished(JNIEnv* /*env*/,
                                                                                  jclass /*cls*/) {
    HostCallbackInbox::adsFinished();
}

}  // extern "C"
