#pragma once
// StageSetting: the per-machine replacement store, a writable copy "<tag>_info.plist" of the
// machine's stage description in the writable folder (tag "stage1" ... "stage6" of
// g_nGameStage at the moment of each call).
//
// The copy is made from the read-only description the first time the machine is played and
// is never refreshed afterwards, so entries added to it survive. Every read goes to the disk.
// A damaged copy (read whole, not a dictionary) is moved aside (one log line) and reads as
// empty; the next defineUserDefaults makes a fresh copy (and clears temporaries of a copy that
// a crash cut off). A copy that could not be read at all is left where it is and reads as
// empty until it can be read again. Main thread only.

#include <string>

#include "engine/base/Value.h"

class StageSetting {
  public:
    // The copy's path for the machine being played.
    static std::string storePath();
    // Makes sure the copy exists (see above). Without a resource description nothing is
    // written.
    static void defineUserDefaults();
    // The copy read afresh; an empty dictionary when there is none.
    static engine::ValueMap getUserDefaults();
    // The replacement picture index of symbol `item` (1-based): the top-level "item%i" when
    // present, else "SymbolInfo" -> "item%i" -> "replaceIdx", else 0. Read as integers.
    static int getReplaceIdx(int item);
};
