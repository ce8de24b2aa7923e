#pragma once
// GameConfiguration: the process-wide holder of screen metrics (design size, screen size, scale
// factors, scale limits, device flags, content scale). Created on first use with every value
// zero; the game never sets them, layouts work in the fixed design space instead. The screen
// base reports the screen size from here in its start-up log line.

#include "engine/base/Geometry.h"

class GameConfiguration {
  public:
    // The single holder, created on first use and kept until the process ends.
    static GameConfiguration* getInstance();

    const engine::Size& getDesignSize() const { return m_designSize; }
    void setDesignSize(const engine::Size& size) { m_designSize = size; }
    const engine::Size& getScreenSize() const { return m_screenSize; }
    void setScreenSize(const engine::Size& size) { m_screenSize = size; }
    float getScaleX() const { return m_scaleX; }
    void setScaleX(float scale) { m_scaleX = scale; }
    float getScaleY() const { return m_scaleY; }
    void setScaleY(float scale) { m_scaleY = scale; }
    float getMinScale() const { return m_minScale; }
    void setMinScale(float scale) { m_minScale = scale; }
    float getMaxScale() const { return m_maxScale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    bool isHighRes() const { return m_highRes; }
    void setHighRes(bool highRes) { m_highRes = highRes; }
    bool isTablet() const { return m_tablet; }
    void setTablet(bool tablet) { m_tablet = tablet; }
    float getContentScale() const { return m_contentScale; }
    void setContentScale(float scale) { m_contentScale = scale; }

  private:
    GameConfiguration() = default;

    engine::Size m_designSize{0, 0};
    engine::Size m_screenSize{0, 0};
    float m_scaleX = 0.0f;
    float m_scaleY = 0.0f;
    float m_minScale = 0.0f;
    float m_maxScale = 0.0f;
    bool m_highRes = false;
    bool m_tablet = false;
    float m_contentScale = 0.0f;
};
