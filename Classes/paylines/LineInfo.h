// LineInfo: the picture record of one side line button: the image base name and the line
// count (threshold) it belongs to.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class LineInfo : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(LineInfo)

    virtual int getLineIdx() const { return m_lineIdx; }
    virtual void setLineIdx(int lineIdx) { m_lineIdx = lineIdx; }
    virtual std::string getImgName() const { return m_imgName; }
    virtual void setImgName(const std::string& name) { m_imgName = name; }

  private:
    int m_lineIdx = 0;
    std::string m_imgName;
};
