/*
 * Draws a paged table of past rounds from a history read once in init, so the rows stay the same
 * while the screen is open. The frame, headings and buttons are built once; showPage then replaces
 * a single holder node with the rows of the wanted page, and buildRow fills each row from text
 * labels and small symbol sprites. Both page buttons go through showPage, which also sets the page
 * label and the buttons' enabled state. reportState works from the same history and does not
 * depend on what is drawn.
 */
#include "meta/HistoryLayer.h"

#include <algorithm>
#include <string>

#include "data/AppSettings.h"
#include "data/WallClock.h"
#include "engine/base/JsonText.h"
#include "engine/base/NumberText.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "math/Symbols.h"
#include "ui/ResourceManager.h"
#include "ui/RoundedPlate.h"
#include "ui/StateReport.h"
#include "ui/TextButton.h"

namespace {

constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr float kRowFont = 11.0f;
constexpr float kTopRowY = 236.0f;  // centre of the first row
// Just enough for the small windows: three cells of 9.5 are 28.5 high, which leaves half a point
// between one row's window and the next.
constexpr float kRowStep = 29.0f;
constexpr float kCell = 9.5f;  // one small symbol, design points
constexpr float kWindowX = 150.0f;
constexpr float kTimeX = 26.0f;
constexpr float kMachineX = 128.0f;
constexpr float kStakeRightX = 288.0f;
constexpr float kWinRightX = 372.0f;
constexpr float kFeaturesX = 384.0f;
const engine::Color4B kGold(255, 226, 120, 255);
const engine::Color4B kPale(235, 230, 255, 255);

// Pads one digit to two, as 5 to "05", and leaves 16 as it is. Meant for clock and calendar
// fields, which are not negative.
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// "2026-12-25 16:40" in the wall clock's local time.
std::string timeText(int64_t seconds) {
    const std::tm t = wallClock().localTime(static_cast<std::time_t>(seconds));
    // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return std::to_string(t.tm_year + 1900) + "-" + twoDigits(t.tm_mon + 1) + "-" +
           twoDigits(t.tm_mday) + " " + twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min);
}

// The picture of a symbol kind on a machine (1-6): the booster's is shared, the others are
// the machine's own. "" for a cell that showed nothing.
std::string symbolPicture(int kind, int machine) {
    // Looks the kind up by value and not by index, so the order of the list does not matter and an
    // unlisted kind falls through to the empty name.
    for (const slotmath::SymbolEntry& entry : slotmath::kSymbolList) {
        if (entry.kind != kind) {
            continue;
        }
        const std::string name = entry.imageName;
        if (kind == slotmath::kBoosterKind) {
            return name + "-hd.png";
        }
        // Stage tags are indexed from 0 while machines count from 1. The clamp keeps a stored
        // number outside 1-6 within the tags: machine 9 uses index 5, machine 0 uses index 0.
        return name + "_" + AppSettings::getStageTag(std::clamp(machine, 1, 6) - 1) + "-hd.png";
    }
    return "";
}

// Adds one label to parent. The anchor sets the alignment: x is the left edge with 0, the centre
// with 0.5 and the right edge with 1, which keeps the amounts flush right whatever their length.
engine::Label* text(engine::Node* parent, const std::string& s, float x, float y,
                    const engine::Vec2& anchor, const engine::Color4B& colour,
                    float size = kRowFont) {
    engine::Label* label = engine::Label::createWithSystemFont(s, kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    label->setTextColor(colour);
    parent->addChild(label);
    return label;
}

std::string moneyText(double coins) {
    return ResourceManager::returnFloatThousandCommaStringByPoint1(coins);
}

}  // namespace

bool HistoryLayer::init() {
    if (!PopupLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    // Must come before the note and the first showPage, which both read m_history.
    m_history = RoundHistory::read();
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::DrawNode* shade = engine::DrawNode::create();
    shade->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(win.width, win.height),
                         engine::Color4F(0.0f, 0.0f, 0.0f, 0.6f));
    addChild(shade);
    engine::DrawNode* plate = rimmedPlate(engine::Size(win.width - 20.0f, win.height - 16.0f),
                                          14.0f, 2.0f, engine::Color4F(0.98f, 0.80f, 0.30f, 1.0f),
                                          engine::Color4F(0.13f, 0.07f, 0.25f, 1.0f));
    plate->setPosition(10.0f, 8.0f);
    addChild(plate);

    text(this, "HISTORY", win.width / 2, 292.0f, engine::Vec2(0.5f, 0.5f), kGold, 17.0f);
    const float headY = 263.0f;
    text(this, "TIME", kTimeX, headY, engine::Vec2(0.0f, 0.5f), kGold);
    text(this, "MACHINE", kMachineX - 14.0f, headY, engine::Vec2(0.0f, 0.5f), kGold);
    text(this, "STAKE", kStakeRightX, headY, engine::Vec2(1.0f, 0.5f), kGold);
    text(this, "WIN", kWinRightX, headY, engine::Vec2(1.0f, 0.5f), kGold);
    text(this, "FEATURES", kFeaturesX, headY, engine::Vec2(0.0f, 0.5f), kGold);

    // The skipped note takes precedence over the empty message: when lines were left out and no
    // row remains, "No rounds played yet" could be untrue.
    const std::string note = m_history.skippedNote();
    if (!note.empty()) {
        engine::Label* line =
            text(this, note, kTimeX, 28.0f, engine::Vec2(0.0f, 0.5f), kPale, 10.0f);
        line->setName("skipped");
    } else if (m_history.rows.empty()) {
        text(this, "No rounds played yet", win.width / 2, 160.0f, engine::Vec2(0.5f, 0.5f), kPale,
             14.0f);
    }
    // Created empty because showPage writes its text. The label and the two page buttons must
    // exist before the first showPage call, which uses them without a null check.
    m_pageLabel = text(this, "", 384.0f, 28.0f, engine::Vec2(0.5f, 0.5f), kPale, 10.0f);

    const engine::Color4F blue(0.16f, 0.33f, 0.75f, 1.0f);
    engine::MenuItemLabel* close = makeTextButton("close", "CLOSE", engine::Size(70.0f, 22.0f),
                                                  11.0f, engine::Color4F(0.75f, 0.15f, 0.15f, 1.0f),
                                                  [this](engine::Ref*) { requestClose(); });
    close->setPosition(win.width - 54.0f, 292.0f);
    auto* newer = makeTextButton("newer", "NEWER", engine::Size(62.0f, 22.0f), 11.0f, blue,
                                 [this](engine::Ref*) { showPage(m_page - 1); });
    newer->setPosition(446.0f, 28.0f);
    auto* older = makeTextButton("older", "OLDER", engine::Size(62.0f, 22.0f), 11.0f, blue,
                                 [this](engine::Ref*) { showPage(m_page + 1); });
    older->setPosition(514.0f, 28.0f);
    m_newer = newer;
    m_older = older;
    engine::Menu* menu = engine::Menu::create(close, newer, older, nullptr);
    menu->setPosition(0.0f, 0.0f);
    // Z-order 2 keeps the buttons above the rows, which showPage adds at 1 each time the page
    // changes.
    addChild(menu, 2);
    showPage(0);
    return true;
}

int HistoryLayer::pageCount() const {
    const int rows = static_cast<int>(m_history.rows.size());
    // Rounds up, so a part-filled page counts: 7 rows give 13 / 7 = 1 page and 8 rows give 14 / 7
    // = 2. With no rows the division gives 0, and max keeps one empty page so that the clamp in
    // showPage has a valid range.
    return std::max(1, (rows + kRowsPerPage - 1) / kRowsPerPage);
}

void HistoryLayer::showPage(int page) {
    // Callers may pass a page outside the range, such as m_page - 1 on the first page; it becomes
    // the nearest existing one.
    m_page = std::clamp(page, 0, pageCount() - 1);
    // All labels, sprites and lines of a page hang on this one node, so removing it clears the
    // page. It is null only before the first page, and m_rows is pointed at the new node straight
    // afterwards, before buildRow adds to it.
    if (m_rows != nullptr) {
        m_rows->removeFromParent();
    }
    engine::DrawNode* rows = engine::DrawNode::create();
    m_rows = rows;
    addChild(rows, 1);
    const int first = m_page * kRowsPerPage;
    // The last page may be short: with 10 rows page 1 runs from 7 to 10. With no rows first and
    // last are both 0 and the loop does nothing.
    const int last = std::min(first + kRowsPerPage, static_cast<int>(m_history.rows.size()));
    for (int i = first; i < last; ++i) {
        // Placed by the slot on the page, not by the index in the history: slot 0 is at 236 and
        // slot 6 at 236 - 6 x 29 = 62, clear of the buttons at 28. The divider lies half a step
        // lower.
        const float y = kTopRowY - static_cast<float>(i - first) * kRowStep;
        rows->drawSegment(engine::Vec2(20.0f, y - kRowStep / 2),
                          engine::Vec2(548.0f, y - kRowStep / 2), 0.5f,
                          engine::Color4F(0.98f, 0.80f, 0.30f, 0.35f));
        buildRow(i - first, m_history.rows[static_cast<size_t>(i)]);
    }
    m_pageLabel->setString(std::to_string(m_page + 1) + " / " + std::to_string(pageCount()));
    // A button is enabled only when there is a page on its side, so with a single page both are
    // off.
    m_newer->setEnabled(m_page > 0);
    m_older->setEnabled(m_page + 1 < pageCount());
}

// Draws one round into the current holder node, so showPage has to set m_rows first. slot is the
// place on the page, from 0 at the top.
void HistoryLayer::buildRow(int slot, const HistoryRow& row) {
    const float y = kTopRowY - static_cast<float>(slot) * kRowStep;
    text(m_rows, timeText(row.time), kTimeX, y, engine::Vec2(0.0f, 0.5f), kPale);
    text(m_rows, std::to_string(row.machine), kMachineX, y, engine::Vec2(0.5f, 0.5f), kPale);
    for (int c = 0; c < slotmath::kCellCount; ++c) {
        const std::string picture =
            symbolPicture(row.spin.cells[static_cast<size_t>(c)], row.machine);
        // A cell without a picture, or whose sprite cannot be created, is left blank; the others
        // keep their places because position comes from the cell number.
        engine::Sprite* symbol = picture.empty() ? nullptr : engine::Sprite::create(picture);
        if (symbol == nullptr) {
            continue;
        }
        const engine::Size size = symbol->getContentSize();
        const float longer = std::max(size.width, size.height);
        // Scales by the longer side so that a symbol of any shape fits its cell undistorted: a 95
        // by 60 picture gets 9.5 / 95 = 0.1. An empty picture keeps scale 1 and avoids a division
        // by zero.
        symbol->setScale(longer > 0.0f ? kCell / longer : 1.0f);
        const int reel = c % slotmath::kReelCount;
        const int line = c / slotmath::kReelCount;
        symbol->setPosition(kWindowX + (static_cast<float>(reel) + 0.5f) * kCell,
                            y + kCell - static_cast<float>(line) * kCell);
        m_rows->addChild(symbol);
    }
    // A free spin reads FREE even if a stake is recorded; a paid round whose stake is unknown
    // shows a question mark, not a zero.
    const std::string stake = row.spin.freeSpin ? "FREE" : row.stake ? moneyText(*row.stake) : "?";
    text(m_rows, stake, kStakeRightX, y, engine::Vec2(1.0f, 0.5f), kPale);
    text(m_rows, moneyText(row.win), kWinRightX, y, engine::Vec2(1.0f, 0.5f),
         row.win > 0.0 ? kGold : kPale);
    text(m_rows, RoundHistory::featuresText(row), kFeaturesX, y, engine::Vec2(0.0f, 0.5f), kPale,
         9.0f);
}

bool HistoryLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return isVisible();  // modal: nothing under it is pressed
}

void HistoryLayer::reportState(StateReport& report) const {
    std::string rows = "[";
    for (size_t i = 0; i < m_history.rows.size(); ++i) {
        const HistoryRow& row = m_history.rows[i];
        StateReport r;
        r.addInt("seq", row.seq);
        r.addString("time", timeText(row.time));
        r.addInt("machine", row.machine);
        std::string window = "[";
        // The raw kinds are written, so a cell that was drawn blank still has its number here.
        for (size_t c = 0; c < row.spin.cells.size(); ++c) {
            window += (c == 0 ? "" : ", ") + std::to_string(row.spin.cells[c]);
        }
        r.addJson("window", window + "]");
        r.addBool("free", row.spin.freeSpin);
        if (row.stake) {
            r.addNumber("stake", *row.stake);
        } else {
            // Added as raw JSON to give a real null, where addString would give a text value.
            r.addJson("stake", "null");
        }
        r.addNumber("win", row.win);
        r.addString("features", RoundHistory::featuresText(row));
        rows += (i == 0 ? "" : ", ") + r.json();
    }
    report.addJson("rows", rows + "]");
    report.addString("skipped", m_history.skippedNote());
    report.addInt("page", m_page);
    report.addInt("pages", pageCount());
}
