/*
 * Scrolls by moving itself: the pages keep fixed places inside the layer, and a page is shown by
 * setting the layer's own x. The touch callbacks follow one finger from press through slide to
 * release, where a target page is chosen and moveToPage() starts the glide that ends in
 * moveToPageEnded(). Changes to the page list go through updatePages() and, while pages remain, a
 * new glide. m_currentPage is the shared anchor: drags are measured from it, and it already names
 * the target while a glide runs.
 */
#include "coregame/CustomScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Renderer.h"

namespace {

// Marks the glide, so that a jump, a new glide or a slide can stop it without touching other
// actions on this node.
constexpr int kGlideTag = 0x5c01;
const engine::Color4B kDotColor(150, 150, 150, 255);
const engine::Color4B kCurrentDotColor(255, 255, 255, 255);

engine::Size designSize() {
    return engine::Director::getInstance()->getWinSize();
}

// Cancels the press of every menu in the subtree of node.
void cancelMenus(engine::Node* node, engine::Touch* touch) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            menu->onTouchCancelled(touch, nullptr);
        }
        // Menus may sit at any depth, so the search goes on below each child, menus included.
        cancelMenus(child, touch);
    }
}

}  // namespace

CustomScrollLayer* CustomScrollLayer::nodeWithLayers(const std::vector<engine::Layer*>& pages,
                                                     int widthOffset) {
    auto* scroller = new (std::nothrow) CustomScrollLayer();
    if (scroller == nullptr) {
        return nullptr;
    }
    if (!scroller->initWithLayers(pages, widthOffset)) {
        // The object has not been autoreleased yet, so it has to be deleted directly on failure.
        delete scroller;
        return nullptr;
    }
    scroller->autorelease();
    return scroller;
}

CustomScrollLayer::~CustomScrollLayer() = default;

bool CustomScrollLayer::initWithLayers(const std::vector<engine::Layer*>& pages, int widthOffset) {
    if (!Layer::init()) {
        return false;
    }
    if (pages.empty()) {
        engine::logWarning("Assert failed: CustomScrollLayer::initWithLayers: no pages to scroll");
    }
    const engine::Size size = getContentSize();
    // The default place of the dots: a layer of 568 by 320 gets (284, 40).
    m_indicatorPosition = engine::Vec2(0.5f * size.width, std::ceil(size.height / 8.0f));
    m_widthOffset = static_cast<float>(widthOffset);
    m_marginOffset = designSize().width;
    for (engine::Layer* page : pages) {
        // Null entries are skipped, so page numbers count only the pages kept and can differ from
        // positions in the caller's list.
        if (page != nullptr) {
            m_pages.emplace_back(page);
        }
    }
    updatePages();
    addEvents();
    return true;
}

void CustomScrollLayer::addEvents() {
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

float CustomScrollLayer::pageStep() const {
    // With a width of 568 and an offset of 68 the step is 500: page 2 sits at x = 1000 and is
    // shown with the scroller at x = -1000.
    return getContentSize().width - m_widthOffset;
}

void CustomScrollLayer::updatePages() {
    const float step = pageStep();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        engine::Layer* page = m_pages[i].get();
        page->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        page->setContentSize(designSize());
        page->setPosition(static_cast<float>(i) * step, 0.0f);
        // A page that already has a parent is only placed again, which lets this run after every
        // change to the list.
        if (page->getParent() == nullptr) {
            addChild(page);
        }
    }
}

engine::Vec2 CustomScrollLayer::positionForPageWithNumber(unsigned page) const {
    return engine::Vec2(-static_cast<float>(page) * pageStep(), 0.0f);
}

unsigned CustomScrollLayer::pageNumberForPosition(const engine::Vec2& position) const {
    const float step = pageStep();
    // A width offset equal to the layer's width makes the step zero; page 0 is then the answer
    // instead of a division by zero.
    const float f = step != 0.0f ? -position.x / step : 0.0f;
    float n = std::ceil(f);
    // Rounds to the nearest page with halves going down. With a step of 500, x = -750 gives f =
    // 1.5 and n = 2, and the gap of 0.5 brings n to 1; x = -760 gives f = 1.52 and stays at 2.
    if (n - f >= 0.5f) {
        n -= 1.0f;
    }
    const float last = m_pages.empty() ? 0.0f : static_cast<float>(m_pages.size() - 1);
    // Clamped while still a float: a drag beyond the first page can make n negative, and
    // converting a negative float to unsigned is undefined.
    n = std::min(std::max(n, 0.0f), last);
    return static_cast<unsigned>(n);
}

void CustomScrollLayer::selectPage(unsigned page) {
    if (page >= getTotalScreens()) {
        engine::logWarning("CustomScrollLayer::selectPage: %i - wrong page number, out of bounds.",
                           static_cast<int>(page));
        return;
    }
    // A glide left running would move the scroller off the new position again. Stopping it also
    // drops its closing callback, so a jump does not tell the observer that a page has settled.
    stopActionByTag(kGlideTag);
    setPosition(positionForPageWithNumber(page));
    m_currentPage = page;
}

void CustomScrollLayer::moveToPage(unsigned page) {
    if (page >= getTotalScreens()) {
        engine::logWarning("CustomScrollLayer::moveToPage: %i - wrong page number, out of bounds.",
                           static_cast<int>(page));
        return;
    }
    stopActionByTag(kGlideTag);
    engine::Action* glide = engine::Sequence::create(
        engine::MoveTo::create(kGlideSeconds, positionForPageWithNumber(page)),
        engine::CallFunc::create([this] { moveToPageEnded(); }), nullptr);
    glide->setTag(kGlideTag);
    runAction(glide);
    // Set without waiting for the glide, so the dots and getCurrentScreen() show the target page
    // while the pages still move.
    m_currentPage = page;
}

void CustomScrollLayer::moveToPageEnded() {
    if (m_delegate != nullptr) {
        m_delegate->onPageSettled(this, m_currentPage);
    }
}

void CustomScrollLayer::addPage(engine::Layer* page) {
    addPage(page, getTotalScreens());
}

void CustomScrollLayer::addPage(engine::Layer* page, unsigned n) {
    if (page == nullptr) {
        return;
    }
    // A number past the end appends the page, which is what the overload above relies on.
    const size_t at = std::min<size_t>(n, m_pages.size());
    m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(at), engine::RefPtr(page));
    updatePages();
    moveToPage(m_currentPage);
}

void CustomScrollLayer::removePage(engine::Layer* page) {
    auto it = std::find_if(m_pages.begin(), m_pages.end(),
                           [page](const auto& held) { return held.get() == page; });
    if (it == m_pages.end()) {
        return;
    }
    engine::RefPtr<engine::Layer> keep = *it;  // alive until it has left the children
    m_pages.erase(it);
    removeChild(page, true);
    updatePages();
    // Has to come before the clamp below: with no pages left, the unsigned count minus one would
    // wrap round to a huge number.
    if (m_pages.empty()) {
        m_currentPage = 0;
        return;
    }
    // If the last of three pages is removed while it is shown, the current page goes from 2 to
    // min(2, 1) = 1.
    m_currentPage = std::min<unsigned>(m_currentPage, getTotalScreens() - 1);
    moveToPage(m_currentPage);
}

void CustomScrollLayer::removePageWithNumber(unsigned n) {
    if (n < getTotalScreens()) {
        removePage(m_pages[n].get());
    }
}

bool CustomScrollLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_scrollTouch) {
        engine::logDebug("Test hash touch");
        return false;
    }
    // Holding a reference keeps the touch object alive, so the pointer comparisons in the other
    // callbacks stay valid until release or cancel.
    m_scrollTouch = touch;
    m_startSwipe = touch->getLocation().x;
    m_state = State::Idle;
    return true;
}

void CustomScrollLayer::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (touch != m_scrollTouch.get()) {
        engine::logDebug("Test hash touch");
        return;
    }
    const float x = touch->getLocation().x;
    if (m_state == State::Idle && std::fabs(x - m_startSwipe) >= m_minimumSlide) {
        m_state = State::Sliding;
        // The slide is measured from here, not from the press, so the pages do not jump by the
        // distance already travelled. The length tested at release also counts from this point.
        m_startSwipe = x;
        stopActionByTag(kGlideTag);
        cancelPagePresses(touch);
        if (m_delegate != nullptr) {
            m_delegate->onScrollStart(this);
        }
    }
    if (m_state != State::Sliding) {
        return;
    }
    // Built from the current page's resting place plus the finger's travel, not from the last
    // position, so rounding and resistance do not add up from one move to the next.
    const float desired = -static_cast<float>(m_currentPage) * pageStep() + x - m_startSwipe;
    const unsigned page = pageNumberForPosition(engine::Vec2(desired, 0.0f));
    float offset = desired - positionForPageWithNumber(page).x;
    const unsigned last = getTotalScreens() == 0 ? 0 : getTotalScreens() - 1;
    if ((page == 0 && offset > 0.0f) || (page == last && offset < 0.0f)) {
        // Leaves in offset the part of the overshoot to be held back. With a design width of 568,
        // a margin of 284 and an overshoot of 100, offset becomes 100 - 50 = 50 and the pages move
        // 50. A margin of 568 leaves 0, so they follow fully; a margin of 0 leaves 100, so they
        // stop at the end.
        offset -= m_marginOffset * offset / designSize().width;
    } else {
        offset = 0.0f;
    }
    setPosition(desired - offset, 0.0f);
}

void CustomScrollLayer::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (touch != m_scrollTouch.get()) {
        return;
    }
    m_scrollTouch.reset();
    const float delta = touch->getLocation().x - m_startSwipe;
    unsigned target = m_currentPage;
    if (std::fabs(delta) >= m_minimumPageChange) {
        target = pageNumberForPosition(getPosition());
        // The slide was long enough but the nearest page is still the current one, so it goes one
        // page in the drag's direction. With a step of 500, 120 to the left from page 1 rests at
        // -620, nearest to page 1, and the target becomes 2; 300 to the left rests at -800 and
        // gives page 2 directly.
        if (target == m_currentPage) {
            if (delta < 0.0f && target + 1 < getTotalScreens()) {
                ++target;
            } else if (delta > 0.0f && target > 0) {
                --target;
            }
        }
    }
    // A plain tap or a short drag also ends here with the current page, so the observer can be
    // told again that the same page has settled.
    moveToPage(target);
}

void CustomScrollLayer::onTouchCancelled(engine::Touch* touch, engine::Event* /*event*/) {
    if (touch != m_scrollTouch.get()) {
        return;
    }
    m_scrollTouch.reset();
    // A cancelled touch puts the page back at once, with no glide and no message to the observer.
    selectPage(m_currentPage);
}

void CustomScrollLayer::cancelPagePresses(engine::Touch* touch) {
    for (const auto& page : m_pages) {
        cancelMenus(page.get(), touch);
    }
}

void CustomScrollLayer::visit(engine::Renderer& renderer,
                              const engine::AffineTransform& parentTransform) {
    Layer::visit(renderer, parentTransform);
    // The dots are drawn outside the layer's own visit, so a hidden scroller has to be checked for
    // here.
    if (m_showIndicator && isVisible()) {
        drawPagesIndicator(renderer, parentTransform);
    }
}

void CustomScrollLayer::drawPagesIndicator(engine::Renderer& renderer,
                                           const engine::AffineTransform& parentTransform) {
    const size_t count = m_pages.size();
    if (count == 0) {
        return;
    }
    std::vector<engine::Vec2>& points = m_dotPoints;
    points.resize(count);
    // Centres the row on the indicator position: three dots have middle 1 and lie at -16, 0 and
    // 16; two have middle 0.5 and lie at -8 and 8.
    const float middle = static_cast<float>(count - 1) / 2.0f;
    for (size_t i = 0; i < count; ++i) {
        points[i] = parentTransform.apply(
            engine::Vec2(m_indicatorPosition.x + kDotSpacing * (static_cast<float>(i) - middle),
                         m_indicatorPosition.y));
    }
    // The point size is in pixels; the renderer draws in points.
    const float size = kDotSize / engine::Director::getInstance()->getContentScaleFactor();
    renderer.drawPoints(points.data(), static_cast<int>(count), size, kDotColor);
    // Drawn after the grey row so that the white dot covers the grey one at the same point; the
    // check keeps the index inside the list.
    if (m_currentPage < count) {
        renderer.drawPoints(&points[m_currentPage], 1, size, kCurrentDotColor);
    }
}
