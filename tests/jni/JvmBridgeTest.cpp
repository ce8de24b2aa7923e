// The host bridge against a real JVM: the app's own bridge class, libquorrel_core.so loaded by
// the JVM itself (so its JNI_OnLoad runs and the JVM resolves the native methods), and both
// directions checked: core calls reach the Java methods and their answers come back, Java
// callbacks reach the listener on the main thread. The library the app ships is loaded too,
// by a class loader of its own.

#include <jni.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RecordingListener.h"
#include "data/GameGlobals.h"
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
// LeakSanitizer leaves out leaks whose stack passes through a library matching one of these
// patterns, one pattern to a line.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

namespace {

// Class names in the form FindClass takes, with slashes between the packages instead of dots.
constexpr const char* kBridgeClass = "com/tavrin/extensionss/GameUtilsJNI";
constexpr const char* kThinClass = "com/tavrin/extensionss/testing/ThinGameUtilsJNI";
constexpr const char* kUnlockClass = "com/tavrin/extensionss/testing/UnlockAnswerBridge";

// JNI allows one JVM in a process, so it is started once and shared by all tests of the suite.
JavaVM* g_vm = nullptr;
// Noted right after the library loads, because SetUp replaces the host that JNI_OnLoad installed
// and the evidence would be gone.
bool g_loadInstalledJniHost = false;

// A JNIEnv is valid only on its own thread, so it is asked for at each use and not stored.
JNIEnv* env() {
    return JniHost::envForThisThread(g_vm);
}

class JvmBridgeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Director::getInstance();  // this thread is the main thread
        // The suite can be set up again in one process, for instance when googletest repeats the
        // tests; the running JVM is then kept.
        if (g_vm != nullptr) {
            return;
        }
        // The options below point into these three strings, so they have to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + QUORREL_JNI_CLASSES;
        std::string libraryPath = std::string("-Djava.library.path=") + QUORREL_OPEN_CORE_DIR;
        std::string heap = "-Xmx64m";
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {libraryPath.data(), nullptr}, {heap.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not recognise makes the start fail instead of being passed over.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* created = nullptr;
        if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) {
            // Null is what SetUp checks, so a failed start shows up as a failed test with a
            // message.
            g_vm = nullptr;
            return;
        }
        // Loading the bridge class loads the library, whose JNI_OnLoad installs the JNI host.
        jclass bridge = created->FindClass(kBridgeClass);
        // ExceptionDescribe prints the reason and clears the exception. The flag stays false, so
        // SetUp then fails each test.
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
        // This thread does not return to Java between tests, so its local references would pile
        // up. The frame gathers those made in a test, and TearDown frees them together.
        ASSERT_EQ(env()->PushLocalFrame(64), JNI_OK);
        bridge = env()->FindClass(kBridgeClass);
        ASSERT_NE(bridge, nullptr);
        // A fresh host for each test, as some tests install one with another bridge class.
        utils->setHostApplication(std::make_unique<JniHost>(g_vm));
        utils->setGameListener(&screen);
        g_rMyBalance = 1000.0;
        g_nBoostNum = 0;
    }

    void TearDown() override {
        // Reported first and then cleared, because most JNI functions must not be called while an
        // exception is pending.
        EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
        env()->ExceptionClear();
        // `screen` is a member of the fixture, so its pointer must be gone from GameUtils before
        // the fixture is destroyed.
        utils->setGameListener(nullptr);
        engine::Director::getInstance()->reset();
        // Ends the life of `bridge` and of every other local reference left from this test.
        env()->PopLocalFrame(nullptr);
    }

    // Steps frames until the screen has heard `count` callbacks (the bridge class answers on a
    // thread of its own), giving up after ten seconds.
    void framesUntilHeard(std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The body runs before the first check of the time, so even a count of 0 steps one frame,
        // and an unexpected answer already waiting is still heard. Running out of time is not
        // reported here; the caller's comparison of the events shows it.
        do {
            engine::Director::getInstance()->stepFrame(1.0f / 60);
            if (screen.events.size() >= count) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < giveUp);
    }

    // The app's callback of `kind` ("coins", "boosters", "adsFinished") made `times` times on
    // a Java thread of its own.
    void javaThreadCallsBack(const char* kind, int amount, int times) {
        jclass helper = env()->FindClass("com/tavrin/extensionss/testing/HostThread");
        ASSERT_NE(helper, nullptr);
        // The signature reads: a String and two ints in, nothing out. It must match the Java
        // method exactly or the lookup fails.
        jmethodID callBack =
            env()->GetStaticMethodID(helper, "callBack", "(Ljava/lang/String;II)V");
        jstring kindText = env()->NewStringUTF(kind);
        env()->CallStaticVoidMethod(helper, callBack, kindText, amount, times);
        env()->DeleteLocalRef(kindText);
        // A Java exception does not unwind C++ code, so it has to be asked for after the call.
        ASSERT_FALSE(env()->ExceptionCheck());
    }

    GameUtils* utils = GameUtils::getInstance();
    RecordingListener screen;
    // A local reference from SetUp's frame: good only on the test's own thread and only until
    // TearDown.
    jclass bridge = nullptr;
};

TEST_F(JvmBridgeTest, EveryCoreCallFindsItsJavaMethodAndTheAppAnswersAsTheDesktopDoes) {
    engine::LogCapture log;
    struct Case {
        const char* call;
        std::function<void()> make;
        // What the listener must hear afterwards, in order; empty where the app calls nothing
        // back.
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"showAds", [&] { utils->showAds(); }, {}},
        {"showAdsEverySpin", [&] { utils->showAdsEverySpin(12, 1); }, {"adsFinished"}},
        {"showAppLovinAds", [&] { utils->showAppLovinAds(); }, {}},
        {"showMoreGame", [&] { utils->showMoreGame(); }, {}},
        {"rateApp", [&] { utils->rateApp(); }, {}},
        {"getFreeCoins", [&] { utils->getFreeCoins(); }, {"coins 1000"}},
        {"showChartBoost", [&] { utils->showChartBoost(); }, {}},
        {"getFreeCoinsByVideos", [&] { utils->getFreeCoinsByVideos(); }, {"coins 1000"}},
        {"unlockAllStage", [&] { EXPECT_FALSE(utils->unlockAllStage()); }, {}},
        {"getFreeBooster", [&] { utils->getFreeBooster(); }, {"boosters 20"}},
        {"forcePreloadAllAds", [&] { utils->forcePreloadAllAds(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        screen.events.clear();
        c.make();
        // Checked before any frame is stepped, so an answer given directly from within the call
        // would be caught here.
        EXPECT_TRUE(screen.events.empty()) << "an answer never arrives inside the call";
        framesUntilHeard(c.answers.size());
        EXPECT_EQ(screen.events, c.answers);
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    // The message after the check is evaluated only when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(log.lines().empty()) << "no method was missing: " << log.lines().front();
}

TEST_F(JvmBridgeTest, OnlyAnUnlockAnswerOfOneUnlocksEveryStage) {
    // This bridge class answers with a static field, which lets the test choose the number Java
    // returns.
    utils->setHostApplication(std::make_unique<JniHost>(g_vm, kUnlockClass));
    jclass answers = env()->FindClass(kUnlockClass);
    ASSERT_NE(answers, nullptr);
    jfieldID answer = env()->GetStaticFieldID(answers, "answer", "I");
    // 2 and -1 are there because a plain conversion to bool would make them true; only exactly 1
    // counts as yes.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [given, unlocked] : cases) {
        env()->SetStaticIntField(answers, answer, given);
        EXPECT_EQ(utils->unlockAllStage(), unlocked) << given;
    }
}

TEST_F(JvmBridgeTest, NativeCallbacksOnTheMainThreadReachTheListenerAtOnce) {
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"coins 1000",
         [&] {
             env()->CallStaticVoidMethod(
                 bridge, env()->GetStaticMethodID(bridge, "nativeAddCoint", "(I)V"), 1000);
         }},
        {"boosters 25",
         [&] {
             env()->CallStaticVoidMethod(
                 bridge, env()->GetStaticMethodID(bridge, "nativeAddBooster", "(I)V"), 25);
         }},
        {"adsFinished",
         [&] {
             env()->CallStaticVoidMethod(
                 bridge, env()->GetStaticMethodID(bridge, "onShowAdsFinished", "()V"));
         }},
    };
    // No frame is stepped in this loop, so an event can only have come from the direct path.
    // Clearing before each call keeps the comparison to that one callback.
    for (const auto& [heard, call] : calls) {
        screen.events.clear();
        call();
        EXPECT_EQ(screen.events, std::vector<std::string>{heard});
    }
}

TEST_F(JvmBridgeTest, AMillionCallbacksFromAJavaThreadWaitAsOneAndArriveWholeAtTheNextFrame) {
    // 1000 x 1,000,000 = 1,000,000,000 is still below INT_MAX (2,147,483,647), so the whole sum
    // fits into one frame's delivery. A larger amount would be spread over several frames and
    // break the comparison below.
    javaThreadCallsBack("coins", 1000, 1'000'000);
    // Made before the boosters but expected after them: the delivery has a fixed order, whatever
    // came first.
    javaThreadCallsBack("adsFinished", 0, 1'000'000);
    javaThreadCallsBack("boosters", 3, 1'000'000);
    EXPECT_TRUE(screen.events.empty()) << "nothing runs on the host's thread";
    // Three million callbacks of three kinds share one post.
    EXPECT_EQ(engine::MainThread::pendingCount(), 1u);
    engine::Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_EQ(screen.events,
              (std::vector<std::string>{"coins 1000000000", "boosters 3000000", "adsFinished"}));
}

TEST_F(JvmBridgeTest, AClassLackingAMethodMakesThatCallANoOpWithNoPendingException) {
    engine::LogCapture log;
    auto thinHost = std::make_unique<JniHost>(g_vm, kThinClass);
    // The class itself is found; only methods are lacking. Asked before the move below, which
    // leaves thinHost empty.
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
    // The second round tells apart what is logged once from what is logged at each call: a missing
    // method is noted the first time only, a throw both times.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, call] : calls) {
            call();
            // Checked after each call, so a pending exception is pinned to the call that left it
            // and not to a later one.
            EXPECT_FALSE(env()->ExceptionCheck()) << name;
        }
    }
    jclass thin = env()->FindClass(kThinClass);
    ASSERT_NE(thin, nullptr);
    jmethodID count = env()->GetStaticMethodID(thin, "freeCoinCalls", "()I");
    // getFreeCoins is called once in each of the two rounds, so its Java counter must stand at 2.
    EXPECT_EQ(env()->CallStaticIntMethod(thin, count), 2) << "the one method there still works";
    EXPECT_TRUE(
        log.contains("JniHost: com/tavrin/extensionss/testing/ThinGameUtilsJNI has no "
                     "static showAdsEverySpin (Ljava/lang/String;Ljava/lang/String;)V; the "
                     "call is skipped"));
    EXPECT_TRUE(log.contains("JniHost: rateApp threw; the exception is dropped"));
    // Of the eleven calls, getFreeCoins works and rateApp throws, which leaves nine without a
    // matching method. A method of the same name with another signature or return type, as for
    // showAdsEverySpin and unlockAllStage, counts as missing. Nine lines plus two throws make 11.
    EXPECT_EQ(log.lines().size(), 9u + 2u) << "nine missing methods logged once each, two throws";
}

TEST_F(JvmBridgeTest, AMissingClassMakesEveryCallANoOp) {
    engine::LogCapture log;
    auto absent = std::make_unique<JniHost>(g_vm, "com/tavrin/extensionss/NoSuchBridge");
    EXPECT_FALSE(absent->hasBridgeClass());
    // A failed class lookup in JNI leaves an exception pending, so the host has to clear it while
    // it is being built.
    EXPECT_FALSE(env()->ExceptionCheck());
    utils->setHostApplication(std::move(absent));
    utils->showAdsEverySpin(1, 0);
    utils->getFreeBooster();
    // With no Java side to ask, the answer is false, so no stage is unlocked by default.
    EXPECT_FALSE(utils->unlockAllStage());
    EXPECT_TRUE(log.contains(
        "JniHost: no class com/tavrin/extensionss/NoSuchBridge; every host call is skipped"));
}

TEST_F(JvmBridgeTest, ACallFromAThreadTheJvmDoesNotKnowIsAttachedForIt) {
    // A plain pointer to the host that GameUtils keeps; it stays valid because the worker is
    // joined before anything replaces the host.
    HostApplication* host = utils->getHostApplication();
    // Both start at the opposite of what is expected, so a worker that never set them would fail
    // the test.
    bool knownBefore = true;
    bool knownAfter = false;
    std::thread worker([&] {
        void* unused = nullptr;
        // GetEnv only asks and does not attach the thread, so the first answer shows the state
        // before the host call and the second what that call changed.
        knownBefore = g_vm->GetEnv(&unused, JNI_VERSION_1_6) == JNI_OK;
        host->getFreeCoins();
        knownAfter = g_vm->GetEnv(&unused, JNI_VERSION_1_6) == JNI_OK;
    });
    worker.join();
    EXPECT_FALSE(knownBefore);
    EXPECT_TRUE(knownAfter);
    // The call came from the worker, but its answer still has to arrive through a frame on the
    // main thread.
    framesUntilHeard(1);
    EXPECT_EQ(screen.events, std::vector<std::string>{"coins 1000"});
}

TEST_F(JvmBridgeTest, TheShippedLibraryLoadsAndItsCallbacksAreFoundByName) {
    jclass shipped = env()->FindClass("com/tavrin/extensionss/testing/ShippedLibrary");
    ASSERT_NE(shipped, nullptr);
    jmethodID load = env()->GetStaticMethodID(
        shipped, "loadAndCallBack", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring classes = env()->NewStringUTF(QUORREL_JNI_CLASSES);
    jstring library = env()->NewStringUTF(QUORREL_SHIPPED_CORE);
    auto problem =
        static_cast<jstring>(env()->CallStaticObjectMethod(shipped, load, classes, library));
    // GetStringUTFChars needs a real string, and a null here would also mean that the Java call
    // gave no answer at all.
    ASSERT_NE(problem, nullptr);
    const char* text = env()->GetStringUTFChars(problem, nullptr);
    EXPECT_STREQ(text, "");
    // The characters belong to the JVM and must be handed back, after the comparison has read
    // them.
    env()->ReleaseStringUTFChars(problem, text);
    // Stepped before looking, so that a callback that had strayed into this core would be heard
    // and not still be waiting.
    engine::Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_TRUE(screen.events.empty()) << "the shipped library's core is a copy of its own";
}

}  // namespace
