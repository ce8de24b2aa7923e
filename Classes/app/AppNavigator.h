#pragma once
// AppNavigator: the application's navigator (ui/Navigator.h): the lobby's and the machine's
// scene factories, each run by Director::replaceScene at the start of the next frame, once the
// screen left and its pictures are gone; a visit runs what its owner gave it (the
// AppDelegate's daily gift due check: the AppDelegate installs one for its whole life).

#include <functional>

#include "ui/Navigator.h"

class AppNavigator : public Navigator {
  public:
    explicit AppNavigator(std::function<void()> onVisit) : m_onVisit(std::move(onVisit)) {}

    void showLobby() override;
    void showMachine() override;
    void visitStarted() override;

  private:
    std::function<void()> m_onVisit;
};
