#pragma once
// JniHost: the phone app's host, reached through JNI. Each call looks up one static method of
// the bridge class by name and signature and invokes it:
//
//   showAds ()V, showAdsEverySpin (Ljava/lang/String;Ljava/lang/String;)V, showAppLovinAds ()V,
//   showMoreGame ()V, rateApp ()V, getFreeCoins ()V, showChartBoost ()V,
//   getFreeCoinsByVideos ()V, unlockAllStage ()I, getFreeBooster ()V, forcePreloadAllAds ()V
//
// Contracts:
// - A class or method that cannot be found makes the call a no-op (unlockAllStage answers 0),
//   logged once per method; no Java exception is left pending, and an exception the Java
//   method throws is cleared with a log line.
// - The class is resolved once, when the host is made (JNI_OnLoad, where the app's class
//   loader is at hand), and kept as a global reference; methods are looked up at every call.
// - A call from a thread the JVM does not know attaches that thread (as a daemon) for the rest
//   of its life; a thread that cannot be attached gets a no-op. Calls may come from any thread.
// - Log lines from a thread other than the main thread are handed to the main thread.

#include <jni.h>

#include <array>
#include <atomic>
#include <string>

#include "host/HostApplication.h"

class JniHost : public HostApplication {
  public:
    // The bridge class, in JNI's slashed form.
    static constexpr const char* kClassName = "com/tavrin/extensionss/GameUtilsJNI";

    explicit JniHost(JavaVM* vm, const std::string& className = kClassName);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Whether the bridge class was found when the host was made.
    bool hasBridgeClass() const { return m_class != nullptr; }

    void showAds() override;
    void showAdsEverySpin(const std::string& wins, const std::string& won) override;
    void showAppLovinAds() override;
    void showMoreGame() override;
    void rateApp() override;
    void getFreeCoins() override;
    void showChartBoost() override;
    void getFreeCoinsByVideos() override;
    int unlockAllStage() override;
    void getFreeBooster() override;
    void forcePreloadAllAds() override;

    // The JNIEnv of the calling thread, attaching it when the JVM does not know it yet;
    // nullptr when it cannot be had.
    static JNIEnv* envForThisThread(JavaVM* vm);

  private:
    enum Method {
        kShowAds,
        kShowAdsEverySpin,
        kShowAppLovinAds,
        kShowMoreGame,
        kRateApp,
        kGetFreeCoins,
        kShowChartBoost,
        kGetFreeCoinsByVideos,
        kUnlockAllStage,
        kGetFreeBooster,
        kForcePreloadAllAds,
        kMethodCount
    };

    // Looks the method up and returns its id, or nullptr (no exception left pending).
    jmethodID find(JNIEnv* env, Method method);
    void callVoid(Method method);
    // Clears an exception the Java method threw, with a log line.
    void clearThrown(JNIEnv* env, Method method);

    JavaVM* m_vm;
    std::string m_className;
    jclass m_class = nullptr;  // global reference
    std::array<std::atomic<bool>, kMethodCount> m_reportedMissing{};
};
