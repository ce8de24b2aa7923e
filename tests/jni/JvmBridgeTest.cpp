// The host bridge against a real JVM: the compiled bridge classes, libquorrel_core.so loaded by
// the JVM itself (so its JNI_OnLoad runs and the JVM resolves the native methods), and both
// directions checked: core calls reach the Java methods, Java callbacks reach the listener.

#include <jni.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/MainThread.h"
#include "host/GameUtils.h"
#include "host/jni/JniHost.h"

// Under the sanitizers: the JVM handles its own SIGSEGV, and the memory it keeps to the end of
// the process is not ours to report. (Unused in a build without them.)
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

namespace {

constexpr const char* kThinClass = "com/tavrin/extensionss/testing/ThinGameUtilsJNI";

JavaVM* g_vm = nullptr;
bool g_loadInstalledJniHost = false;

JNIEnv* env() {
    return JniHost::envForThisThread(g_vm);
}

class Listener : public GameListener {
  public:
    void onAddCoinBonus(int coins) override { note("coins " + std::to_string(coins)); }
    void onAddBoosterBonus(int boosters) override { note("boosters " + std::to_string(boosters)); }
    void onShowAdsFinished() override { note("adsFinished"); }
    std::vector<std::string> events;

  private:
    void note(const std::string& event) {
        events.push_back(event + (engine::MainThread::isCurrent() ? "" : " OFF THE MAIN THREAD"));
    }
};

class JvmBridgeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Director::getInstance();  // this thread is the main thread
        if (g_vm != nullptr) {
            return;
        }
        std::string classPath = std::string("-Djava.class.path=") + QUORREL_JNI_CLASSES;
        std::string library = std::string("-Dquorrel.core.library=") + QUORREL_CORE_LIBRARY;
        std::string heap = "-Xmx64m";
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {library.data(), nullptr}, {heap.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* created = nullptr;
        if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) {
            g_vm = nullptr;
            return;
        }
        // Loading the bridge class loads the library, whose JNI_OnLoad installs the JNI host.
        jclass bridge = created->FindClass("com/tavrin/extensionss/GameUtilsJNI");
        if (bridge == nullptr) {
            created->ExceptionDescribe();
            return;
        }
        created->DeleteLocalRef(bridge);
        auto* host = dynamic_cast<JniHost*>(GameUtils::getInstance()->getHostApplication());
        g_loadInstalledJniHost = host != nullptr && host->hasBridgeClass();
    }

    void SetUp() override {
        ASSERT_NE(g_vm, nullptr) << "the JVM did not start";
        ASSERT_TRUE(g_loadInstalledJniHost) << "JNI_OnLoad did not install the JNI host";
        ASSERT_EQ(env()->PushLocalFrame(64), JNI_OK);
        bridge = env()->FindClass("com/tavrin/extensionss/GameUtilsJNI");
        ASSERT_NE(bridge, nullptr);
        utils->setHostApplication(std::make_unique<JniHost>(g_vm));
        utils->setGameListener(nullptr);
        takeCalls();
        setUnlockAnswer(0);
    }

    void TearDown() override {
        EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
        env()->ExceptionClear();
        utils->setGameListener(nullptr);
        engine::Director::getInstance()->reset();
        env()->PopLocalFrame(nullptr);
    }

    // The Java calls recorded since the previous take.
    std::vector<std::string> takeCalls() {
        jmethodID take = env()->GetStaticMethodID(bridge, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env()->CallStaticObjectMethod(bridge, take));
        const char* chars = env()->GetStringUTFChars(text, nullptr);
        std::vector<std::string> lines;
        std::istringstream in(chars);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        env()->ReleaseStringUTFChars(text, chars);
        env()->DeleteLocalRef(text);
        return lines;
    }

    void setUnlockAnswer(int answer) {
        jfieldID field = env()->GetStaticFieldID(bridge, "unlockAnswer", "I");
        env()->SetStaticIntField(bridge, field, answer);
    }

    // The app's callback of `kind`, made in Java on this thread or on a Java thread of its own.
    void javaCallBack(const char* kind, int amount, bool ownThread) {
        jmethodID callBack =
            env()->GetStaticMethodID(bridge, "callBack", "(Ljava/lang/String;IZ)V");
        jstring kindText = env()->NewStringUTF(kind);
        env()->CallStaticVoidMethod(bridge, callBack, kindText, amount,
                                    static_cast<jboolean>(ownThread));
        env()->DeleteLocalRef(kindText);
        ASSERT_FALSE(env()->ExceptionCheck());
    }

    GameUtils* utils = GameUtils::getInstance();
    jclass bridge = nullptr;
};

TEST_F(JvmBridgeTest, EveryCoreCallReachesItsJavaMethodWithItsArguments) {
    utils->showAds();
    utils->showAdsEverySpin(12, 1);
    utils->showAdsEverySpin(0, 0);
    utils->showAppLovinAds();
    utils->showMoreGame();
    utils->rateApp();
    utils->getFreeCoins();
    utils->showChartBoost();
    utils->getFreeCoinsByVideos();
    EXPECT_FALSE(utils->unlockAllStage());
    utils->getFreeBooster();
    utils->forcePreloadAllAds();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                               "showAds", "showAdsEverySpin 12 1", "showAdsEverySpin 0 0",
                               "showAppLovinAds", "showMoreGame", "rateApp", "getFreeCoins on main",
                               "showChartBoost", "getFreeCoinsByVideos", "unlockAllStage",
                               "getFreeBooster", "forcePreloadAllAds"}));
}

TEST_F(JvmBridgeTest, OnlyAnUnlockAnswerOfOneUnlocksEveryStage) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [answer, unlocked] : cases) {
        setUnlockAnswer(answer);
        EXPECT_EQ(utils->unlockAllStage(), unlocked) << answer;
    }
}

TEST_F(JvmBridgeTest, JavaCallbacksOnTheMainThreadReachTheListenerAtOnce) {
    javaCallBack("coins", 1000, false);  // nobody registered: ignored
    Listener stage;
    utils->setGameListener(&stage);
    engine::Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_TRUE(stage.events.empty()) << "an ignored callback is not kept for later";

    javaCallBack("coins", 1000, false);
    javaCallBack("boosters", 25, false);
    javaCallBack("adsFinished", 0, false);
    EXPECT_EQ(stage.events, (std::vector<std::string>{"coins 1000", "boosters 25", "adsFinished"}));
}

TEST_F(JvmBridgeTest, JavaCallbacksFromAnotherThreadAreDeliveredOnTheMainThreadAtTheNextFrame) {
    Listener lobby;
    utils->setGameListener(&lobby);
    javaCallBack("coins", 500, true);
    javaCallBack("adsFinished", 0, true);
    javaCallBack("boosters", 3, true);
    EXPECT_TRUE(lobby.events.empty()) << "nothing runs on the host's thread";
    engine::Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_EQ(lobby.events, (std::vector<std::string>{"coins 500", "adsFinished", "boosters 3"}));
}

TEST_F(JvmBridgeTest, AClassLackingAMethodMakesThatCallANoOpWithNoPendingException) {
    engine::LogCapture log;
    auto thinHost = std::make_unique<JniHost>(g_vm, kThinClass);
    ASSERT_TRUE(thinHost->hasBridgeClass());
    utils->setHostApplication(std::move(thinHost));
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"showAds", [&] { utils->showAds(); }},
        {"showAdsEverySpin", [&] { utils->showAdsEverySpin(1, 1); }},  // (II)V there
        {"showAppLovinAds", [&] { utils->showAppLovinAds(); }},
        {"showMoreGame", [&] { utils->showMoreGame(); }},
        {"rateApp", [&] { utils->rateApp(); }},  // throws
        {"getFreeCoins", [&] { utils->getFreeCoins(); }},
        {"showChartBoost", [&] { utils->showChartBoost(); }},
        {"getFreeCoinsByVideos", [&] { utils->getFreeCoinsByVideos(); }},
        {"unlockAllStage", [&] { EXPECT_FALSE(utils->unlockAllStage()); }},  // answers a String
        {"getFreeBooster", [&] { utils->getFreeBooster(); }},
        {"forcePreloadAllAds", [&] { utils->forcePreloadAllAds(); }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, call] : calls) {
            call();
            EXPECT_FALSE(env()->ExceptionCheck()) << name;
        }
    }
    jclass thin = env()->FindClass(kThinClass);
    ASSERT_NE(thin, nullptr);
    jmethodID count = env()->GetStaticMethodID(thin, "freeCoinCalls", "()I");
    EXPECT_EQ(env()->CallStaticIntMethod(thin, count), 2) << "the one method there still works";
    EXPECT_TRUE(
        log.contains("JniHost: com/tavrin/extensionss/testing/ThinGameUtilsJNI has no "
                     "static showAdsEverySpin (Ljava/lang/String;Ljava/lang/String;)V; the "
                     "call is skipped"));
    EXPECT_TRUE(log.contains("JniHost: rateApp threw; the exception is dropped"));
    EXPECT_EQ(log.lines().size(), 9u + 2u) << "nine missing methods logged once each, two throws";
    EXPECT_TRUE(takeCalls().empty()) << "the real bridge class heard nothing";
}

TEST_F(JvmBridgeTest, AMissingClassMakesEveryCallANoOp) {
    engine::LogCapture log;
    auto absent = std::make_unique<JniHost>(g_vm, "com/tavrin/extensionss/NoSuchBridge");
    EXPECT_FALSE(absent->hasBridgeClass());
    EXPECT_FALSE(env()->ExceptionCheck());
    utils->setHostApplication(std::move(absent));
    utils->showAdsEverySpin(1, 0);
    utils->getFreeBooster();
    EXPECT_FALSE(utils->unlockAllStage());
    EXPECT_TRUE(log.contains(
        "JniHost: no class com/tavrin/extensionss/NoSuchBridge; every host call is skipped"));
}

TEST_F(JvmBridgeTest, ACallFromAThreadTheJvmDoesNotKnowIsAttachedForIt) {
    HostApplication* host = utils->getHostApplication();
    bool knownBefore = true;
    bool knownAfter = false;
    std::thread worker([&] {
        void* unused = nullptr;
        knownBefore = g_vm->GetEnv(&unused, JNI_VERSION_1_6) == JNI_OK;
        host->getFreeCoins();
        host->showAdsEverySpin("4", "1");
        knownAfter = g_vm->GetEnv(&unused, JNI_VERSION_1_6) == JNI_OK;
    });
    worker.join();
    EXPECT_FALSE(knownBefore);
    EXPECT_TRUE(knownAfter);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"getFreeCoins on quorrel host call",
                                                     "showAdsEverySpin 4 1"}));
}

}  // namespace
