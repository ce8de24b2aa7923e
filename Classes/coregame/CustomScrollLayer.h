#pragma once
// CustomScrollLayer: a horizontal pager. It lays a list of page layers side by side, lets one
// finger drag them and, on release, glides to a whole page. A general widget: it knows nothing
// of the game.
//
// The page step is S = the scroller's width - the page width offset; page i sits at x = i * S
// inside the scroller, and the scroller's own x is -i * S while page i is shown, so with an
// offset the neighbouring pages show at the sides of the current one.
//
// Touch: a touch that travels at least the minimum slide length sideways becomes a slide (the
// pages then follow the finger; past either end they are held back by the margin offset). At
// release a slide of at least the minimum page-change length moves to the nearest page, and at
// least one page in the drag's direction unless the list ends there; anything shorter glides
// back to the current page. A slide takes the touch away from any menu on the pages, so a
// drag that starts on a page's button never presses it. One finger at a time: a second one is
// declined with the log line "Test hash touch".
//
// A page number that is not below the number of pages is refused with a log line naming the
// call ("CustomScrollLayer::moveToPage: %i - wrong page number, out of bounds.").
// Main thread only.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}  // namespace engine

class CustomScrollLayer;

// Told when a drag turns into a slide and when a move to a page has finished.
class CustomScrollLayerDelegate {
  public:
    virtual ~CustomScrollLayerDelegate() = default;
    virtual void onScrollStart(CustomScrollLayer* scroller) = 0;
    virtual void onPageSettled(CustomScrollLayer* scroller, unsigned page) = 0;
};

class CustomScrollLayer : public engine::Layer {
  public:
    static constexpr float kDefaultMinimumSlide = 30.0f;
    static constexpr float kDefaultMinimumPageChange = 100.0f;
    static constexpr float kGlideSeconds = 0.3f;
    static constexpr float kDotSpacing = 16.0f;
    static constexpr float kDotSize = 16.0f;

    // A scroller over pages (retained) with the given page width offset, auto-released;
    // nullptr if it cannot be built.
    static CustomScrollLayer* nodeWithLayers(const std::vector<engine::Layer*>& pages,
                                             int widthOffset);
    ~CustomScrollLayer() override;

    // The observer (not owned; may be null).
    virtual void setDelegate(CustomScrollLayerDelegate* delegate) { m_delegate = delegate; }
    // Centre of the row of page dots, in the scroller's parent's space: the dots stay put while
    // the pages move and travel with whatever holds the scroller.
    virtual void setPagesIndicatorPosition(const engine::Vec2& position) {
        m_indicatorPosition = position;
    }
    // The page the scroller rests on or is gliding to.
    virtual unsigned getCurrentScreen() const { return m_currentPage; }
    // Strength of the resistance past either end (the design width by default: no resistance).
    virtual void setMarginOffset(float offset) { m_marginOffset = offset; }
    virtual const std::vector<engine::RefPtr<engine::Layer>>& getPages() const { return m_pages; }

    unsigned getTotalScreens() const { return static_cast<unsigned>(m_pages.size()); }
    // The page step S.
    float pageStep() const;
    // The scroller position that shows page n: (-n * S, 0).
    engine::Vec2 positionForPageWithNumber(unsigned page) const;
    // The page nearest to scroller position p (an exact half goes to the lower page), clamped
    // to the list.
    unsigned pageNumberForPosition(const engine::Vec2& position) const;
    // Jumps to page n at once.
    void selectPage(unsigned page);
    // Glides to page n in 0.3 s (the current page is n at once), then moveToPageEnded().
    void moveToPage(unsigned page);
    // Tells the observer the page has settled.
    void moveToPageEnded();
    void addPage(engine::Layer* page);
    // Inserts the page at min(n, number of pages), lays out again and glides to the current
    // page.
    void addPage(engine::Layer* page, unsigned n);
    // Takes the page out, lays out again, clamps the current page to the last and glides there.
    void removePage(engine::Layer* page);
    void removePageWithNumber(unsigned n);
    // Lays the pages out side by side (anchor (0,0), design size, x = i * S).
    void updatePages();
    // True while the tracked touch has become a slide.
    bool isSliding() const { return m_state == State::Sliding; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Draws the page dots over everything the scroller holds.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

  protected:
    CustomScrollLayer() = default;
    bool initWithLayers(const std::vector<engine::Layer*>& pages, int widthOffset);
    // The one touch listener (claims and swallows the touches it takes).
    void addEvents();

  private:
    enum class State { Idle, Sliding };

    // Cancels the press of every menu on the pages (a slide owns the touch from then on).
    void cancelPagePresses(engine::Touch* touch);
    void drawPagesIndicator(engine::Renderer& renderer,
                            const engine::AffineTransform& parentTransform);

    CustomScrollLayerDelegate* m_delegate = nullptr;
    float m_minimumSlide = kDefaultMinimumSlide;
    float m_minimumPageChange = kDefaultMinimumPageChange;
    bool m_showIndicator = true;
    engine::Vec2 m_indicatorPosition;
    unsigned m_currentPage = 0;
    float m_widthOffset = 0.0f;
    float m_marginOffset = 0.0f;
    std::vector<engine::RefPtr<engine::Layer>> m_pages;
    float m_startSwipe = 0.0f;
    State m_state = State::Idle;
    engine::RefPtr<engine::Touch> m_scrollTouch;
    std::vector<engine::Vec2> m_dotPoints;  // reused every frame
};
