#pragma once
// WinInfo: one win found after a spin. A payline win names its payline (lineIdx, 1-based) and
// run length (matchNum); a scatter, bonus or booster win lists the cells (0-14, row * 5 + reel)
// where its symbols lie and has lineIdx 1. The symbol is not owned: it belongs to the stage's
// symbol list, which outlives every win record.

#include "engine/base/Ref.h"

class SymbolInfo;

class WinInfo : public engine::Ref {
  public:
    static constexpr int kSlotCount = 15;

    ENGINE_CREATE_FUNC(WinInfo)

    virtual int getMatchNum() const { return m_matchNum; }
    virtual void setMatchNum(int count) { m_matchNum = count; }
    virtual int getLineIdx() const { return m_lineIdx; }
    virtual void setLineIdx(int line) { m_lineIdx = line; }
    virtual bool getSound() const { return m_sound; }
    virtual void setSound(bool sound) { m_sound = sound; }

    void setSymInfo(SymbolInfo* info) { m_symInfo = info; }
    SymbolInfo* getSymInfo() const { return m_symInfo; }
    // Slot i (0-14) of the cell list; an index outside is ignored with a log line.
    void setSlotIdx(int i, int cell);
    // Slot i of the cell list; -1 for an index outside 0-14.
    int getSlotIdx(int i) const;

  protected:
    WinInfo() = default;
    bool init() { return true; }

  private:
    SymbolInfo* m_symInfo = nullptr;
    int m_slotIdx[kSlotCount] = {};
    int m_matchNum = 0;
    int m_lineIdx = 0;
    bool m_sound = false;
};
