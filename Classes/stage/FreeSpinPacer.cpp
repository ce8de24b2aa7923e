/*
 * Passes a cue to the win presenter or to a timer on the owner node. Both timers end in
 * startIfDue(), which tests due() when the moment comes and not when it was set. Their callbacks
 * capture this, so the pacer must outlive them.
 */
#include "stage/FreeSpinPacer.h"

#include <utility>

#include "engine/scene/Node.h"
#include "stage/WinPresenter.h"

namespace {
constexpr const char* kDelayNonMatchKey = "onDelayNonMatch";
constexpr const char* kResumeKey = "resumeRound";
constexpr float kContinuationSeconds = 2.0f;
constexpr float kResumeSeconds = 0.04f;
}  // namespace

FreeSpinPacer::FreeSpinPacer(engine::Node& owner, WinPresenter& presenter, Hooks hooks)
    : m_owner(owner), m_presenter(presenter), m_hooks(std::move(hooks)) {}

void FreeSpinPacer::await(Cue cue) {
    switch (cue) {
        case Cue::WinDisplay:
            // A stop without wins has the continuation of every such stop (dispMatchingInfo).
            m_presenter.awaitFreeSpin();
            return;
        case Cue::Pause:
            pause();
            return;
        case Cue::Soon:
            m_owner.scheduleOnce([this](float /*dt*/) { startIfDue(); }, kResumeSeconds,
                                 kResumeKey);
            return;
    }
}

void FreeSpinPacer::pause() {
    m_owner.schedule([this](float /*dt*/) { onDelayNonMatch(); }, kDelayNonMatchKey,
                     kContinuationSeconds);
}

void FreeSpinPacer::onDelayNonMatch() {
    // schedule() repeats, so the timer is stopped here. Doing it before the spin keeps a pause()
    // made during spin() from being cancelled.
    m_owner.unschedule(kDelayNonMatchKey);
    startIfDue();
}

void FreeSpinPacer::startIfDue() {
    if (m_hooks.due()) {
        m_hooks.spin();
    }
}
