/*
 * Routes screen changes through one process-wide navigator, so callers of the navigate functions
 * need no link to the application. Install one first: without it a request is only logged. The
 * slot does not own the navigator.
 */
#include "ui/Navigator.h"

#include "engine/base/Log.h"

namespace {

Navigator*& slot() {
    static Navigator* navigator = nullptr;
    return navigator;
}

}  // namespace

Navigator::~Navigator() {
    // If B was installed over A, destroying A must leave B in place, so only the installed
    // navigator empties the slot.
    if (slot() == this) {
        slot() = nullptr;
    }
}

void Navigator::install(Navigator* navigator) {
    slot() = navigator;
}

Navigator* Navigator::installed() {
    return slot();
}

namespace navigate {

void toLobby() {
    if (Navigator* navigator = slot()) {
        navigator->showLobby();
    } else {
        engine::logWarning("Navigator: the lobby was asked for, but no application shows it");
    }
}

void toMachine() {
    if (Navigator* navigator = slot()) {
        navigator->showMachine();
    } else {
        engine::logWarning("Navigator: a machine was asked for, but no application shows it");
    }
}

void visitStarted() {
    if (Navigator* navigator = slot()) {
        navigator->visitStarted();
    } else {
        engine::logDebug("Navigator: a visit began with no application to tell");
    }
}

}  // namespace navigate
