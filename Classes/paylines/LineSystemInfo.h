// LineSystemInfo: the record of one payline, kept alive by the stage's list and never added
// to a scene: the five 1-based cells it crosses (reel 1 first) and its line number.
#pragma once

#include <array>

#include "engine/scene/Node.h"
#include "math/Paylines.h"

class LineSystemInfo : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(LineSystemInfo)
    // A record holding a loaded payline's cells and line number.
    static LineSystemInfo* createWithPayline(const slotmath::Payline& line);

    // Appends a cell; a record holds five, a sixth is refused (false).
    bool setLineSystemInfo(int cell);
    // The cell for reel k + 1 (k = 0-4); 0 for any other k or a cell not appended yet.
    int getLineSystemInfo(int k) const;
    int getCellCount() const { return m_cellCount; }

    virtual int getLineNum() const { return m_lineNum; }
    virtual void setLineNum(int lineNum) { m_lineNum = lineNum; }

  private:
    int m_cellCount = 0;
    std::array<int, slotmath::kReelCount> m_cells{};
    int m_lineNum = 2;
};
