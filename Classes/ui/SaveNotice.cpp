/*
 * Turns a failed profile save into a sentence for the player. install() registers a handler with
 * AppSettings that receives the error number, words it through text() and shows it as a toast;
 * progressSaved() passes its question on to the coin ledger.
 */
#include "ui/SaveNotice.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "ui/ToastLayer.h"

namespace {

std::string reason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return "no space left on the device";
        case EROFS:
            return "the device is read-only";
        case EACCES:
        case EPERM:
            return "the data folder may not be written";
        case EMFILE:
        case ENFILE:
            return "too many files are open";
        case EIO:
            return "the device reported an input/output error";
        case ENOENT:
        case ENOTDIR:
            return "the data folder is missing";
        default: {
            // Other errors use the C library's wording. It follows a colon, hence the lower-case
            // first letter; the unsigned char cast keeps tolower defined for bytes above 127.
            std::string text = std::strerror(err);
            if (!text.empty()) {
                text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            }
            return text;
        }
    }
}

}  // namespace

std::string SaveNotice::text(int err) {
    return "Progress cannot be saved: " + reason(err);
}

void SaveNotice::install() {
    AppSettings::setSaveFailedHandler([](int err) { ToastLayer::show(text(err)); });
}

bool SaveNotice::progressSaved() {
    return CoinLedger::saveOutstanding();
}
