/*
 * Keeps one process-wide pointer that is not owned; the destructor clears it only if it still
 * names the dying host, so a newer registration survives.
 */
#include "bonus/BonusGameHost.h"

namespace {
BonusGameHost* s_current = nullptr;
}  // namespace

BonusGameHost::~BonusGameHost() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

BonusGameHost* BonusGameHost::current() {
    return s_current;
}

void BonusGameHost::setCurrent(BonusGameHost* host) {
    s_current = host;
}
