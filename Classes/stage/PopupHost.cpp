/*
 * Keeps one slot per pop-up kind, filled by define() and then driven by show() and remove(). The
 * slot's shown flag decides whether either call does anything, and its reference keeps the pop-up
 * alive. A kept kind holds on to its node after removal, while the others empty the slot and need
 * a new showing to fill it. Shade, buttons and the shown notice reach the owner only through
 * hooks, each skipped when empty.
 */
#include "stage/PopupHost.h"

#include <utility>

#include "app/PopupLayer.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {
constexpr float kDropSeconds = 0.2f;
constexpr float kScaleFrom = 0.7f;
constexpr float kScaleSeconds = 0.15f;
}  // namespace

PopupHost::PopupHost(engine::Node& owner, Hooks hooks)
    : m_owner(owner), m_hooks(std::move(hooks)) {}

// Call it before the kind's first show(): the close operation is installed when a node enters the
// slot, so a later define() does not reach a kept pop-up already there.
void PopupHost::define(PopupKind kind, const Placement& placement, std::function<void()> close) {
    Slot& s = slot(kind);
    s.placement = placement;
    s.close = std::move(close);
}

bool PopupHost::show(PopupKind kind, engine::Node* popup) {
    Slot& s = slot(kind);
    if (s.shown || popup == nullptr) {
        engine::logWarning("PopupHost: pop-up %d %s", static_cast<int>(kind),
                           s.shown ? "is up already" : "could not be made");
        return false;
    }
    if (s.placement.entrance == Entrance::Kept && s.popup && s.popup.get() != popup) {
        engine::logWarning("PopupHost: pop-up %d is kept; another one is refused",
                           static_cast<int>(kind));
        return false;
    }
    // Must be read before the slot is overwritten. True when a kept pop-up is shown again, which
    // already has its close handler.
    const bool added = s.popup.get() == popup;
    s.popup = popup;
    s.shown = true;
    if (s.placement.shade != Shade::None && m_hooks.setShade) {
        m_hooks.setShade(s.placement.shade, true);
    }
    if (!added) {
        if (auto* layer = dynamic_cast<PopupLayer*>(popup); layer != nullptr && s.close) {
            layer->setCloseHandler(s.close);
        }
    }
    present(s);
    if (m_hooks.setButtonsEnabled) {
        m_hooks.setButtonsEnabled(false);
    }
    if (m_hooks.shown) {
        m_hooks.shown(kind);
    }
    return true;
}

bool PopupHost::anyShown() const {
    for (const Slot& s : m_slots) {
        if (s.shown) {
            return true;
        }
    }
    return false;
}

// Cases that succeed return. Those that need a PopupLayer and get another node break out to the
// plain addChild() at the end.
void PopupHost::present(Slot& s) {
    engine::Node* popup = s.popup.get();
    const int z = s.placement.z;
    auto* layer = dynamic_cast<PopupLayer*>(popup);
    switch (s.placement.entrance) {
        case Entrance::Grow:
            if (layer != nullptr) {
                layer->showOn(&m_owner, z, s.placement.from, s.placement.to);
                return;
            }
            break;
        case Entrance::SlideDown:
            if (layer != nullptr) {
                layer->slideInOn(&m_owner, z);
                return;
            }
            break;
        case Entrance::Kept:
            if (layer != nullptr) {
                // Only the first showing adds the node; later ones find it still under the owner,
                // hidden by remove().
                if (popup->getParent() == nullptr) {
                    popup->setVisible(false);
                    m_owner.addChild(popup, z);
                }
                layer->popIn(s.placement.from, s.placement.to);
                return;
            }
            break;
        case Entrance::Drop: {
            const float height = engine::Director::getInstance()->getWinSize().height;
            popup->setPosition(0.0f, height);
            m_owner.addChild(popup, z);
            popup->runAction(engine::MoveTo::create(kDropSeconds, engine::Vec2(0.0f, 0.0f)));
            return;
        }
        case Entrance::Scale:
            m_owner.addChild(popup, z);
            popup->setScale(kScaleFrom);
            popup->runAction(engine::ScaleTo::create(kScaleSeconds, 1.0f));
            return;
    }
    engine::logWarning("PopupHost: pop-up at z-order %d is no PopupLayer; added as it is", z);
    m_owner.addChild(popup, z);
}

bool PopupHost::remove(PopupKind kind) {
    Slot& s = slot(kind);
    if (!s.shown) {
        return false;
    }
    // Cleared first, so a second remove() reached from the steps below returns false at once.
    s.shown = false;
    if (s.placement.entrance == Entrance::Kept) {
        s.popup->setVisible(false);
    } else {
        // The local reference keeps the node alive until removeFromParent() has returned, and the
        // slot is already free for the next pop-up.
        const engine::RefPtr<engine::Node> gone = std::move(s.popup);
        gone->removeFromParent();
    }
    if (s.placement.shade != Shade::None && m_hooks.setShade) {
        m_hooks.setShade(s.placement.shade, false);
    }
    if (s.placement.givesButtonsBack && m_hooks.setButtonsEnabled) {
        m_hooks.setButtonsEnabled(true);
    }
    return true;
}
