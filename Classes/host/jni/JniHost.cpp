/*
 * Forwards the game's calls to static Java methods of one bridge class through JNI. A call takes
 * the calling thread's environment, attaching the thread if needed, looks the method up in a table
 * by enum index, invokes it and clears whatever exception came of it. The plain calls share
 * callVoid; the one with string arguments and the one with an int answer repeat its steps with
 * their own additions. All of them depend on the global class reference made in the constructor:
 * while it is null, a call returns before touching JNI.
 */
#include "host/jni/JniHost.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/MainThread.h"

namespace {

struct HostMethod {
    const char* name;
    const char* signature;
};

constexpr HostMethod kMethods[] = {
    {"showAds", "()V"},
    {"showAdsEverySpin", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"showAppLovinAds", "()V"},
    {"showMoreGame", "()V"},
    {"rateApp", "()V"},
    {"getFreeCoins", "()V"},
    {"showChartBoost", "()V"},
    {"getFreeCoinsByVideos", "()V"},
    {"unlockAllStage", "()I"},
    {"getFreeBooster", "()V"},
    {"forcePreloadAllAds", "()V"},
};

// The engine log belongs to the main thread; other threads hand their lines over.
void hostLog(std::string line) {
    engine::MainThread::runOrPost([line = std::move(line)] { engine::logLine(line); });
}

// Detaches, when its thread ends, a thread that envForThisThread attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

}  // namespace

JNIEnv* JniHost::envForThisThread(JavaVM* vm) {
    if (vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    // One per thread. Its vm is set only after a successful attach, so a failed one leaves nothing
    // to detach at thread exit.
    thread_local AttachedThread attached;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("quorrel host call"), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(&env, &args) != JNI_OK) {
        return nullptr;
    }
    attached.vm = vm;
    return static_cast<JNIEnv*>(env);
}

JniHost::JniHost(JavaVM* vm, const std::string& className) : m_vm(vm), m_className(className) {
    JNIEnv* env = envForThisThread(m_vm);
    if (env == nullptr) {
        hostLog("JniHost: no JNI environment; every host call is skipped");
        return;
    }
    jclass local = env->FindClass(m_className.c_str());
    if (local == nullptr) {
        // A failed FindClass leaves an exception pending, which must be cleared before further JNI
        // work.
        env->ExceptionClear();
        hostLog("JniHost: no class " + m_className + "; every host call is skipped");
        return;
    }
    // FindClass gives a local reference, tied to this thread and native call; the global one also
    // serves later calls from other threads.
    m_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

JniHost::~JniHost() {
    if (m_class == nullptr) {
        return;
    }
    if (JNIEnv* env = envForThisThread(m_vm)) {
        env->DeleteGlobalRef(m_class);
    }
}

jmethodID JniHost::find(JNIEnv* env, Method method) {
    const HostMethod& entry = kMethods[method];
    jmethodID id = env->GetStaticMethodID(m_class, entry.name, entry.signature);
    if (id == nullptr) {
        env->ExceptionClear();  // NoSuchMethodError
        // exchange returns the old value, so when several threads miss the same method just the
        // first one logs it.
        if (!m_reportedMissing[method].exchange(true)) {
            hostLog(std::string("JniHost: ") + m_className + " has no static " + entry.name + " " +
                    entry.signature + "; the call is skipped");
        }
    }
    return id;
}

void JniHost::clearThrown(JNIEnv* env, Method method) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        hostLog(std::string("JniHost: ") + kMethods[method].name +
                " threw; the exception is "
                "dropped");
    }
}

void JniHost::callVoid(Method method) {
    JNIEnv* env = m_class != nullptr ? envForThisThread(m_vm) : nullptr;
    if (env == nullptr) {
        return;
    }
    if (jmethodID id = find(env, method)) {
        env->CallStaticVoidMethod(m_class, id);
        clearThrown(env, method);
    }
}

void JniHost::showAds() {
    callVoid(kShowAds);
}

void JniHost::showAdsEverySpin(const std::string& wins, const std::string& won) {
    JNIEnv* env = m_class != nullptr ? envForThisThread(m_vm) : nullptr;
    if (env == nullptr) {
        return;
    }
    jmethodID id = find(env, kShowAdsEverySpin);
    if (id == nullptr) {
        return;
    }
    jstring first = env->NewStringUTF(wins.c_str());
    // A null first string means an exception is pending, so the second is not tried and the Java
    // call is skipped.
    jstring second = first != nullptr ? env->NewStringUTF(won.c_str()) : nullptr;
    if (second != nullptr) {
        env->CallStaticVoidMethod(m_class, id, first, second);
    }
    clearThrown(env, kShowAdsEverySpin);  // also an OutOfMemoryError of NewStringUTF
    // On an attached native thread local references would otherwise pile up, two per call, until
    // it detaches.
    if (second != nullptr) {
        env->DeleteLocalRef(second);
    }
    if (first != nullptr) {
        env->DeleteLocalRef(first);
    }
}

void JniHost::showAppLovinAds() {
    callVoid(kShowAppLovinAds);
}

void JniHost::showMoreGame() {
    callVoid(kShowMoreGame);
}

void JniHost::rateApp() {
    callVoid(kRateApp);
}

void JniHost::getFreeCoins() {
    callVoid(kGetFreeCoins);
}

void JniHost::showChartBoost() {
    callVoid(kShowChartBoost);
}

void JniHost::getFreeCoinsByVideos() {
    callVoid(kGetFreeCoinsByVideos);
}

int JniHost::unlockAllStage() {
    JNIEnv* env = m_class != nullptr ? envForThisThread(m_vm) : nullptr;
    if (env == nullptr) {
        return 0;
    }
    jmethodID id = find(env, kUnlockAllStage);
    if (id == nullptr) {
        return 0;
    }
    const jint answer = env->CallStaticIntMethod(m_class, id);
    // After a throw the returned int has no meaning, so 0 is answered instead. The check is made
    // here because clearThrown does not tell its caller whether it cleared anything.
    if (env->ExceptionCheck()) {
        clearThrown(env, kUnlockAllStage);
        return 0;
    }
    return answer;
}

void JniHost::getFreeBooster() {
    callVoid(kGetFreeBooster);
}

void JniHost::forcePreloadAllAds() {
    callVoid(kForcePreloadAllAds);
}
