#include "host/HostApplication.h"

#include "host/GameUtils.h"

void DesktopHost::showAdsEverySpin(const std::string& /*wins*/, const std::string& /*won*/) {
    auto finished = [] { GameUtils::getInstance()->onShowAdsFinished(); };
    if (m_poster) {
        m_poster(finished);
    } else {
        finished();
    }
}
