#pragma once
// ToastLayer: a short notice over whatever screen is up ("+1000 free coins"). Any screen or
// service may show one; it takes no touches and removes itself.
//
// show() puts the notice on the running scene (or on the scene about to replace it, so a
// notice given while a screen changes is seen on the new one; a screen that is built only at
// the next frame gets it then), above everything else: a dark
// rounded plate with a gold rim and one line of gold text, centred across the screen just above
// the middle. It fades in over kFadeIn seconds, stays kHold seconds, fades out over kFadeOut
// seconds and is removed. A second notice replaces the one up. Main thread only.

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class ToastLayer : public engine::Node {
  public:
    static constexpr float kFadeIn = 0.15f;
    static constexpr float kHold = 2.0f;
    static constexpr float kFadeOut = 0.35f;
    static constexpr int kZOrder = 10000;
    static constexpr const char* kNodeName = "ToastLayer";

    // The notice shown, or nullptr when no scene runs or the notice waits for the next screen.
    static ToastLayer* show(const std::string& text);
    // The notice on the running scene (or the scene about to run), or nullptr.
    static ToastLayer* current();

    const std::string& getText() const { return m_text; }

  protected:
    ToastLayer() = default;
    bool initWithText(const std::string& text);

  private:
    std::string m_text;
};
