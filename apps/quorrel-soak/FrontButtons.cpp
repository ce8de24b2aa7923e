#include "FrontButtons.h"

namespace soak {
namespace {

// The visible, enabled buttons whose name starts with `prefix` ("" picks the screen's own,
// the names without a dot).
std::vector<std::string> usableButtons(const Json& state, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& [name, b] : state["buttons"].members()) {
        const bool ours =
            prefix.empty() ? name.find('.') == std::string::npos : name.rfind(prefix, 0) == 0;
        if (ours && b["visible"].boolean(false) && b["enabled"].boolean(false)) {
            out.push_back(name);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> frontButtons(const Json& state) {
    const std::vector<Json>& popups = state["popups"].items();
    if (popups.empty()) {
        return usableButtons(state, "");
    }
    for (auto p = popups.rbegin(); p != popups.rend(); ++p) {
        std::vector<std::string> buttons = usableButtons(state, p->string() + ".");
        if (!buttons.empty()) {
            return buttons;
        }
    }
    return {};
}

}  // namespace soak
