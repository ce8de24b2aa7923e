#pragma once
// A text rasteriser without fonts: every glyph (UTF-8 code point) is an opaque white box
// glyphWidth(pixelSize) wide and lineHeight(pixelSize) high, so text sizes are predictable in
// tests and headless runs.

#include <string>

#include "engine/backend/Backend.h"

namespace engine {

class NullTextRasterizer : public TextRasterizer {
  public:
    static int glyphWidth(float pixelSize);
    static int lineHeight(float pixelSize);
    // Code points in utf8 (continuation bytes are not counted).
    static int countGlyphs(const std::string& utf8);

    PixelImage renderText(const std::string& fontPath, float pixelSize,
                          const std::string& utf8) override;

    // The font path and text of the last call (for tests).
    const std::string& lastFontPath() const { return m_lastFontPath; }
    const std::string& lastText() const { return m_lastText; }
    int callCount() const { return m_calls; }

  private:
    std::string m_lastFontPath;
    std::string m_lastText;
    int m_calls = 0;
};

}  // namespace engine
