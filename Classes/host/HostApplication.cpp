#include "host/HostApplication.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "host/GameUtils.h"

void DesktopHost::showAdsEverySpin(const std::string& /*wins*/, const std::string& /*won*/) {
    auto finished = [] { GameUtils::getInstance()->onShowAdsFinished(); };
    if (m_poster) {
        m_poster(finished);
    } else {
        finished();
    }
}

DesktopHost::Poster DesktopHost::nextFramePoster() {
    return [](std::function<void()> callback) {
        static const char target = 0;
        static unsigned serial = 0;
        // Scheduled during a frame, a timer starts counting in the next one; interval 0 and no
        // repeat make it fire once there.
        engine::Director::getInstance()->getScheduler()->schedule(
            [callback = std::move(callback)](float) { callback(); }, &target, 0.0f, 0, 0.0f, false,
            "DesktopHost.post." + std::to_string(serial++));
    };
}
