#pragma once
// SymbolInfo: the record of one symbol of a stage's twelve-symbol set: its kind, image base
// name, pay multipliers for five, four, three and two in a row, number of paying run lengths,
// animation frame count, replacement picture index and place in the stage's symbol list.
// An engine node used as a plain record; created by create(), zero-filled, replaceIdx -1.

#include <string>

#include "engine/scene/Node.h"

class SymbolInfo : public engine::Node {
  public:
    static constexpr int kScoreSlots = 4;

    ENGINE_CREATE_FUNC(SymbolInfo)

    virtual int getAnimationNum() const { return m_animationNum; }
    virtual void setAnimationNum(int frames) { m_animationNum = frames; }
    virtual int getType() const { return m_type; }
    virtual void setType(int kind) { m_type = kind; }
    virtual int getMatch() const { return m_match; }
    virtual void setMatch(int payingLengths) { m_match = payingLengths; }
    virtual int getReplaceIdx() const { return m_replaceIdx; }
    virtual void setReplaceIdx(int index) { m_replaceIdx = index; }
    virtual int getArrayIdx() const { return m_arrayIdx; }
    virtual void setArrayIdx(int index) { m_arrayIdx = index; }
    virtual const std::string& getSzName() const { return m_szName; }
    virtual void setSzName(const std::string& name) { m_szName = name; }
    virtual bool getSound() const { return m_sound; }
    virtual void setSound(bool sound) { m_sound = sound; }

    // Stores value in the next free score slot. A fifth value has no slot: it is dropped with
    // a log line and the record keeps its four.
    void setScoreInfo(float value);
    // Score slot i (0: five in a row ... 3: two in a row); 4.0 for any other i.
    float returnScoreInfo(int i) const;
    int getScoreCount() const { return m_scoreCount; }

  protected:
    SymbolInfo() = default;
    bool init() override;

  private:
    float m_score[kScoreSlots] = {};
    int m_scoreCount = 0;
    int m_animationNum = 0;
    int m_type = 0;
    int m_match = 0;
    int m_replaceIdx = 0;
    int m_arrayIdx = 0;
    std::string m_szName;
    bool m_sound = false;
};
