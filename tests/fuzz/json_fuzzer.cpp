// Fuzzes the JSON reader the tools and tests read the game's output with: any text reads as
// one value or as nothing, without a crash, and every value read keeps a text that reads again
// as a value of the same kind.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace {

void check(const engine::Json& value) {
    const std::optional<engine::Json> again = engine::Json::parse(value.text());
    if (!again || again->kind() != value.kind() || again->text() != value.text()) {
        std::abort();
    }
    for (const engine::Json& item : value.items()) {
        check(item);
    }
    for (const auto& member : value.members()) {
        check(member.second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<engine::Json> value = engine::Json::parse(text)) {
        check(*value);
        (void)value->find("screen");
    }
    return 0;
}
