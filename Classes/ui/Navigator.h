#pragma once
// Navigator: the one way a screen asks for another screen, and tells the application that a
// visit of a screen began. The application above the screens installs its navigator
// (app/AppNavigator.h) and builds the screens, so the lobby and a machine never name each
// other. With no navigator installed (a screen built on its own) a request is logged and does
// nothing else; so is a visit.

class Navigator {
  public:
    // A navigator that is destroyed while installed uninstalls itself.
    virtual ~Navigator();

    // Replaces the running scene with a new lobby, built once the screen left is gone.
    virtual void showLobby() = 0;
    // Replaces the running scene with the machine g_nGameStage names, built the same way.
    virtual void showMachine() = 0;
    // A visit began: the lobby was built or a machine entered (the daily gift's due check).
    virtual void visitStarted() = 0;

    // The navigator screens reach (not owned); nullptr uninstalls it.
    static void install(Navigator* navigator);
    static Navigator* installed();
};

// What the screens call: the installed navigator's operation, or a log line without one.
namespace navigate {
void toLobby();
void toMachine();
void visitStarted();
}  // namespace navigate
