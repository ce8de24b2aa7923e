// JNI_OnLoad against virtual machines that cannot serve it: an error for the JVM to report,
// never a crash, and no host installed from a machine that is not there.

#include <jni.h>

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "host/GameUtils.h"
#include "host/jni/JniHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// A JavaVM whose GetEnv answers `answer`, with an environment whose FindClass finds nothing.
struct FakeVm {
    static inline jint answer = JNI_OK;

    static jint JNICALL getEnv(JavaVM* /*vm*/, void** env, jint /*version*/) {
        *env = answer == JNI_OK ? &fakeEnv : nullptr;
        return answer;
    }
    static jclass JNICALL findClass(JNIEnv* /*env*/, const char* /*name*/) { return nullptr; }
    static void JNICALL exceptionClear(JNIEnv* /*env*/) {}

    FakeVm() {
        invoke.GetEnv = getEnv;
        vm.functions = &invoke;
        natives.FindClass = findClass;
        natives.ExceptionClear = exceptionClear;
        fakeEnv.functions = &natives;
    }

    JNIInvokeInterface_ invoke{};
    JavaVM vm{};
    static inline JNINativeInterface_ natives{};
    static inline JNIEnv fakeEnv{};
};

TEST(JniOnLoad, AnswersAnErrorWhenTheVmGivesNoEnvironmentAndInstallsNoHost) {
    engine::Director::getInstance();  // this thread is the main thread
    GameUtils* utils = GameUtils::getInstance();
    FakeVm fake;
    struct Case {
        const char* vm;
        JavaVM* machine;
        jint getEnvAnswer;
        jint loaded;
        bool installsJniHost;
    };
    const Case cases[] = {
        {"none at all", nullptr, JNI_OK, JNI_ERR, false},
        {"this thread detached", &fake.vm, JNI_EDETACHED, JNI_ERR, false},
        {"JNI 1.6 unknown to it", &fake.vm, JNI_EVERSION, JNI_ERR, false},
        {"failing otherwise", &fake.vm, JNI_ERR, JNI_ERR, false},
        {"working, without the bridge class", &fake.vm, JNI_OK, JNI_VERSION_1_6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vm);
        utils->setHostApplication(nullptr);
        FakeVm::answer = c.getEnvAnswer;
        EXPECT_EQ(JNI_OnLoad(c.machine, nullptr), c.loaded);
        auto* host = dynamic_cast<JniHost*>(utils->getHostApplication());
        EXPECT_EQ(host != nullptr, c.installsJniHost);
        if (host != nullptr) {
            EXPECT_FALSE(host->hasBridgeClass());
        }
    }
    utils->setHostApplication(nullptr);
    engine::Director::getInstance()->reset();  // the host's log lines, handed to the main thread
}

}  // namespace
