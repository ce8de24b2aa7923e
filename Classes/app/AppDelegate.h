#pragma once
// AppDelegate: what the engine calls when the game has launched, goes to the background and
// comes back. At launch it sets the drawing surface up (design size 568 x 320 stretched to the
// window, content scale 2), fixes the layout factors, installs the resource search paths,
// loads the profile into the game's globals, brings the coin ledger level with it
// (CoinLedger::reconcile), has failed saves shown to the player (SaveNotice), pays a gift the
// last run owed (payOwedGifts), restores the collect countdown, seeds the strip-length
// generator, installs the host (installHost) and runs the first scene. It also holds the
// process-wide level formulas. Reached from anywhere through AppDelegate::get().

#include <ctime>
#include <functional>

#include "app/AppNavigator.h"
#include "engine/director/Application.h"

namespace engine {
class Backend;
class Scene;
}  // namespace engine

class AppDelegate : public engine::Application {
  public:
    using ViewFactory = std::function<engine::Backend*()>;
    using SceneFactory = std::function<engine::Scene*()>;

    // Installs the application's navigator (AppNavigator) for the delegate's life.
    AppDelegate();

    // The delegate of this process, or nullptr when the application is not an AppDelegate.
    static AppDelegate* get();

    // Makes the drawing view when the Director has none at launch (not owned: it must outlive
    // the Director's use of it). Without a factory the game runs without a view.
    void setViewFactory(ViewFactory factory) { m_viewFactory = std::move(factory); }
    // Makes the first scene; without one the lobby runs (an empty scene if it cannot be built).
    void setFirstSceneFactory(SceneFactory factory) { m_firstScene = std::move(factory); }

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Makes sure the profile exists, then loads balance, experience, level, boosters, theme
    // and the sound switches into the globals; a first launch turns sound and music on. When
    // the profile cannot be read (AppSettings::readFailure) nothing is loaded or written, and
    // the launch returns false with one log line naming the file.
    void loadHistoryVariables();
    // Recomputes the collect countdown from the time and countdown saved when the app last
    // went to the background (or the collect was taken), then writes balance, boosters and
    // level to the profile. The countdown never exceeds its period.
    void loadBonusTimer();
    // The daily-gift due check of a visit (the lobby's build, a stage's entry): due once per
    // calendar day with a visit, when the day counter goes up by one (the first check ever
    // starts it at day 1). Sets g_fDailyBonusDue when due; always stores today's date
    // and the counter.
    void setDailyBonusInitInfo();

    // At launch: installs the desktop host when the application brought none (a phone's
    // library installs its own before the launch) and has the host's notices shown as a
    // ToastLayer.
    void installHost();

    // At launch: pays a level-up gift the last run owed (reached, saved with the level, its
    // pop-up never dismissed) in one save that also clears it. The coins paid, 0 for none; the
    // launch then puts up a notice saying so.
    double payOwedGifts();

    // Level formulas for the current g_nLevel and experience.
    int getNeededScoreForNextLevel() const;
    int getTotalExperiencesScore() const;
    double getCurrentExperience() const;

  private:
    ViewFactory m_viewFactory;
    SceneFactory m_firstScene;
    AppNavigator m_navigator{[this] { setDailyBonusInitInfo(); }};
};
