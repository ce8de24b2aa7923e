/*
 * Collects report keys as pairs of name and finished JSON text, and buttons in a separate list.
 * The typed add methods format their value and end in addJson, which stores it unchecked; json()
 * then joins the pairs in the order they were added. Buttons are not part of that text and are
 * read through buttons().
 */
#include "ui/StateReport.h"

#include <cmath>

#include "engine/base/JsonText.h"
#include "engine/base/NumberText.h"
#include "engine/scene/Node.h"

std::string reportNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";  // JSON has no inf or nan
    }
    std::string text = engine::formatGeneral(value, 10);
    // 12345678901.5 in ten digits is 1.23456789e+10, which reads back as another number, so the
    // shortest exact form is used. Text that fails to parse also counts as different.
    if (std::fabs(value) >= 1e9 && engine::parseRealText(text) != value) {
        return engine::formatRealShortest(value);  // a balance of billions stays exact
    }
    return text;
}

void StateReport::addJson(const std::string& key, std::string value) {
    m_entries.emplace_back(key, std::move(value));
}

void StateReport::addInt(const std::string& key, long long value) {
    addJson(key, std::to_string(value));
}

void StateReport::addNumber(const std::string& key, double value) {
    addJson(key, reportNumber(value));
}

void StateReport::addFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        addJson(key, "null");
        return;
    }
    // The fewest digits from 6 up that read back as this float (9 always do).
    std::string text;
    // 0.1f stops at six digits with "0.1"; 16777216 needs eight, since six and seven digits read
    // back as 16777200 and 16777220.
    for (int digits = 6; digits <= 9; ++digits) {
        text = engine::formatGeneral(static_cast<double>(value), digits);
        if (static_cast<float>(engine::parseRealText(text).value_or(0.0)) == value) {
            break;
        }
    }
    addJson(key, text);
}

void StateReport::addBool(const std::string& key, bool value) {
    addJson(key, value ? "true" : "false");
}

void StateReport::addString(const std::string& key, const std::string& value) {
    addJson(key, engine::quoteJson(value));
}

void StateReport::addButton(const std::string& name, const engine::Node* node, bool enabled) {
    if (node == nullptr) {
        return;
    }
    const engine::Vec2 at = designCentre(node);
    // Position and visibility are taken now; a node that moves or hides later does not change the
    // entry.
    m_buttons.push_back(Button{name, at.x, at.y, enabled, isShown(node)});
}

std::string StateReport::json() const {
    std::string json = "{";
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Keys are quoted here, values go in as they are. A key added twice appears twice.
        json += (i == 0 ? "" : ", ") + engine::quoteJson(m_entries[i].first) + ": " +
                m_entries[i].second;
    }
    return json + "}";
}

bool StateReport::isShown(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::Vec2 StateReport::designCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The middle is taken in the node's own space and then converted, so the transforms of its
    // ancestors count.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}
