/*
 * Builds two pages, symbol pictures on one and payline diagrams on the other, puts them in a
 * scrolling pager and lays the buttons over it. Buttons and drags both move the pager, which alone
 * holds the current page; the arrows are recomputed from it every frame. Without a pager the page
 * reads as 0 and the arrows stay hidden. Closing goes through the stage remembered at init,
 * provided it is still the current one.
 */
#include "stage/InfoScreenLayer.h"

#include <cstdio>
#include <vector>

#include "coregame/CustomScrollLayer.h"
#include "data/GameGlobals.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/Paylines.h"
#include "paylines/LineSystemLoader.h"
#include "stage/BaseStage.h"
#include "ui/StateReport.h"
#include "ui/Tools.h"

namespace {

// Not an owning pointer: init() sets it and the destructor clears it.
InfoScreenLayer* s_instance = nullptr;

// One picture on the pay page; symbol picks its name and also its slot in m_symbols.
struct SymbolPlace {
    int symbol;
    float scale;
    float x;
    float y;
    bool generic;  // shared art rather than the machine's own
};

// In the order the screen adds them: scatter, wild, bonus, booster, symbols 0-7.
constexpr SymbolPlace kPlaces[] = {
    {8, 0.7f, 452.0f, 215.0f, false},  {9, 0.7f, 307.0f, 215.0f, false},
    {10, 0.7f, 382.0f, 215.0f, false}, {11, 0.7f, 307.0f, 60.0f, true},
    {0, 0.5f, 103.0f, 107.0f, false},  {1, 0.5f, 150.0f, 107.0f, false},
    {2, 0.5f, 197.0f, 107.0f, false},  {3, 0.5f, 245.0f, 107.0f, false},
    {4, 0.5f, 103.0f, 220.0f, false},  {5, 0.5f, 150.0f, 220.0f, false},
    {6, 0.5f, 197.0f, 220.0f, false},  {7, 0.5f, 245.0f, 220.0f, false},
};

// The paylines page: five small windows a row, a row every 42 points down from under the
// title (the stage's top bar stays over the top 30 points).
constexpr int kLinesPerRow = 5;
// Five windows a row start at x 62 to 462, and each is 54 wide (five cells of 10, four gaps of 1).
// The fifth row starts at y 236 - 4 * 42 = 68 and is 26 high, so it ends at 42, just above the
// page indicator at 36.
constexpr float kGridLeft = 62.0f;
constexpr float kGridPitchX = 100.0f;
constexpr float kGridTop = 236.0f;
constexpr float kGridPitchY = 42.0f;
constexpr float kCellW = 10.0f;
constexpr float kCellH = 8.0f;
constexpr float kCellGap = 1.0f;
const engine::Color4F kCellColour(1.0f, 1.0f, 1.0f, 0.16f);
const engine::Color4F kLitColour(1.0f, 0.82f, 0.2f, 1.0f);
const engine::Color4F kLineColour(1.0f, 0.35f, 0.2f, 0.9f);

// Centre of 1-based cell c in the window whose top-left corner is at `origin`.
engine::Vec2 cellCentre(const engine::Vec2& origin, int cell) {
    // Cells count from 1, left to right and top row first. Cell 8 gives row 1, reel 2, so its
    // centre lies 2 * 11 + 5 = 27 right of the origin and 9 + 4 = 13 below it.
    const int row = (cell - 1) / slotmath::kReelCount;
    const int reel = (cell - 1) % slotmath::kReelCount;
    return {origin.x + (kCellW + kCellGap) * static_cast<float>(reel) + kCellW / 2.0f,
            origin.y - (kCellH + kCellGap) * static_cast<float>(row) - kCellH / 2.0f};
}

// Draws in three passes, each over the one before: all fifteen cells dim, the line's cells lit,
// then the segments joining them.
void drawPayline(engine::DrawNode* draw, const engine::Vec2& origin,
                 const slotmath::Payline& line) {
    for (int cell = 1; cell <= slotmath::kReelCount * 3; ++cell) {
        const engine::Vec2 c = cellCentre(origin, cell);
        draw->drawSolidRect(engine::Vec2(c.x - kCellW / 2.0f, c.y - kCellH / 2.0f),
                            engine::Vec2(c.x + kCellW / 2.0f, c.y + kCellH / 2.0f), kCellColour);
    }
    for (int cell : line.cells) {
        if (cell < 1 || cell > slotmath::kReelCount * 3) {
            continue;  // a damaged line shows the cells it has
        }
        const engine::Vec2 c = cellCentre(origin, cell);
        draw->drawSolidRect(engine::Vec2(c.x - kCellW / 2.0f, c.y - kCellH / 2.0f),
                            engine::Vec2(c.x + kCellW / 2.0f, c.y + kCellH / 2.0f), kLitColour);
    }
    for (size_t k = 1; k < line.cells.size(); ++k) {
        const int a = line.cells[k - 1];
        const int b = line.cells[k];
        // A segment needs both of its ends, so a cell out of range in the middle of a line leaves
        // a gap on either side of it.
        if (a >= 1 && a <= 15 && b >= 1 && b <= 15) {
            draw->drawSegment(cellCentre(origin, a), cellCentre(origin, b), 0.8f, kLineColour);
        }
    }
}

engine::Layer* fullScreenPage() {
    engine::Layer* page = engine::Layer::create();
    return page;
}

}  // namespace

InfoScreenLayer* InfoScreenLayer::instance() {
    return s_instance;
}

InfoScreenLayer::~InfoScreenLayer() {
    // A newer screen may have taken over s_instance before this one is destroyed; its pointer must
    // then stay.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

std::string InfoScreenLayer::returnSymbolName(int i) {
    static const char* const kNames[kSymbolCount] = {"item_01", "item_02", "item_03", "item_04",
                                                     "item_05", "item_06", "item_07", "item_08",
                                                     "scatter", "wild",    "bonus",   "booster"};
    return i >= 0 && i < kSymbolCount ? kNames[i] : "";
}

bool InfoScreenLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    s_instance = this;
    // Remembered so that onClose() can tell whether the stage that was current at creation still
    // is.
    m_stage = BaseStage::instance();
    g_nPageState = 4;
    initLoad();
    scheduleUpdate();
    return true;
}

void InfoScreenLayer::initLoad() {
    engine::Layer* pays = loadPayPage();
    engine::Layer* lines = loadPaylinesPage();
    m_pager = CustomScrollLayer::nodeWithLayers({pays, lines}, 0);
    if (m_pager != nullptr) {
        m_pager->setPagesIndicatorPosition(engine::Vec2(284.0f, 36.0f));
        addChild(m_pager);
    }
    // The buttons must exist before updateArrows(), which uses both arrows without a null check.
    // The first update() comes later still.
    loadButtons();
    updateArrows();
}

engine::Layer* InfoScreenLayer::loadPayPage() {
    engine::Layer* page = fullScreenPage();
    m_background = engine::Sprite::create("BG_paytable-568h@2x.png");
    m_background->setPosition(240.0f * g_rX, 160.0f * g_rY);
    page->addChild(m_background);
    for (const SymbolPlace& place : kPlaces) {
        const std::string name = returnSymbolName(place.symbol);
        engine::Sprite* picture = engine::Sprite::create(
            place.generic ? Tools::imageNameForName(name) : Tools::imageNameByStage(name));
        picture->setScale(place.scale);
        picture->setPosition(place.x, place.y);
        page->addChild(picture);
        // Stored by symbol number, not by order of placing: the scatter is placed first but goes
        // to slot 8.
        m_symbols[static_cast<size_t>(place.symbol)] = picture;
    }
    return page;
}

engine::Layer* InfoScreenLayer::loadPaylinesPage() {
    engine::Layer* page = fullScreenPage();
    engine::Sprite* background = engine::Sprite::create("BG_paylines-568h@2x.png");
    background->setPosition(284.0f, 160.0f);
    page->addChild(background);
    const slotmath::LineLayout layout = LineSystemLoader::loadLineLayout(g_nGameStage);
    engine::DrawNode* draw = engine::DrawNode::create();
    page->addChild(draw);
    m_nPaylines = 0;
    for (const slotmath::Payline& line : layout.paylines) {
        const int i = m_nPaylines++;
        const int row = i / kLinesPerRow;
        const engine::Vec2 origin(kGridLeft + kGridPitchX * static_cast<float>(i % kLinesPerRow),
                                  kGridTop - kGridPitchY * static_cast<float>(row));
        drawPayline(draw, origin, line);
        engine::Label* number = engine::Label::createWithSystemFont(
            std::to_string(i + 1), "Arial Rounded MT Bold", 9.0f * g_rScale);
        number->setTextColor(engine::Color4B(255, 216, 74, 255));
        // Anchored at its right edge, so one-digit and two-digit numbers both end 4 points left of
        // the window. The 1.5 row pitches below put it about halfway down the three rows.
        number->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        number->setPosition(origin.x - 4.0f, origin.y - 1.5f * (kCellH + kCellGap));
        page->addChild(number);
        if (m_nPaylines == kLinesPerRow * kLinesPerRow) {
            break;  // the page holds 25, the most a machine has
        }
    }
    return page;
}

void InfoScreenLayer::loadButtons() {
    m_closeButton = engine::MenuItemImage::create(Tools::imageNameForName("BT_close01"),
                                                  Tools::imageNameForName("BT_close02"),
                                                  [this](engine::Ref* sender) { onClose(sender); });
    m_closeButton->setPosition(476.5f, 260.0f);
    m_closeButton->setName("close");
    // The nullptr ends the variadic item list. With the menu at (0, 0) the item positions count
    // from the layer's own origin.
    engine::Menu* menu = engine::Menu::create(m_closeButton, nullptr);
    menu->setPosition(0.0f, 0.0f);
    // Z-order 2 keeps the buttons above the pager, which is added without one.
    addChild(menu, 2);

    m_nextButton = engine::MenuItemImage::create(
        Tools::imageNameForName("BT_paynext01"), Tools::imageNameForName("BT_paynext02"),
        [this](engine::Ref* sender) { onNextPage(sender); });
    m_nextButton->setPosition(544.0f, 160.0f);
    m_nextButton->setName("nextPage");
    m_prevButton = engine::MenuItemImage::create(
        Tools::imageNameForName("BT_payprev01"), Tools::imageNameForName("BT_payprev02"),
        [this](engine::Ref* sender) { onPrevPage(sender); });
    m_prevButton->setPosition(24.0f, 160.0f);
    m_prevButton->setName("prevPage");
    engine::Menu* pages = engine::Menu::create(m_prevButton, m_nextButton, nullptr);
    pages->setPosition(0.0f, 0.0f);
    addChild(pages, 2);
}

unsigned InfoScreenLayer::getCurrentPage() const {
    return m_pager != nullptr ? m_pager->getCurrentScreen() : 0;
}

engine::Sprite* InfoScreenLayer::getSymbolPicture(int i) const {
    return i >= 0 && i < kSymbolCount ? m_symbols[static_cast<size_t>(i)] : nullptr;
}

void InfoScreenLayer::onNextPage(engine::Ref* /*sender*/) {
    // Adding 1 to the current page avoids subtracting from an unsigned total. On page 1 of two, 1
    // + 1 < 2 fails and the pager stays put.
    if (m_pager != nullptr && getCurrentPage() + 1 < m_pager->getTotalScreens()) {
        m_pager->moveToPage(getCurrentPage() + 1);
    }
    updateArrows();
}

void InfoScreenLayer::onPrevPage(engine::Ref* /*sender*/) {
    // The test for 0 must come first: the page is unsigned, and 0 - 1 would wrap to a huge page
    // number.
    if (m_pager != nullptr && getCurrentPage() > 0) {
        m_pager->moveToPage(getCurrentPage() - 1);
    }
    updateArrows();
}

void InfoScreenLayer::updateArrows() {
    const unsigned page = getCurrentPage();
    // With two pages last is 1: page 0 shows only the next arrow and page 1 only the previous one.
    const unsigned last = m_pager != nullptr ? m_pager->getTotalScreens() - 1 : 0;
    m_prevButton->setVisible(page > 0);
    m_nextButton->setVisible(page < last);
}

void InfoScreenLayer::update(float /*dt*/) {
    updateArrows();  // a drag turns pages too
}

void InfoScreenLayer::onClose(engine::Ref* /*sender*/) {
    // m_stage is not owned and may have been destroyed. Only its value is compared until it proves
    // to be the current stage.
    if (m_stage != nullptr && m_stage == BaseStage::instance()) {
        m_stage->removeSymbolLayer();
    }
}

void InfoScreenLayer::reportState(StateReport& report) const {
    report.addInt("page", static_cast<int>(getCurrentPage()));
    report.addInt("paylines", m_nPaylines);
}

bool InfoScreenLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Claims the touch only while visible, so a hidden screen does not block what lies under it.
    return isVisible();
}
