#pragma once
// SdlTextRasterizer: system-font text through SDL_ttf.
//
// Fonts are opened once per (file, whole-pixel size) and kept until the rasteriser goes away.
// Text is rendered white with anti-aliased alpha coverage; a "\n" starts a new line (lines
// left-aligned, as SDL_ttf lays them out). A font that cannot be opened is logged once and
// yields empty images. Requires TTF_Init() (the SdlBackend does it). Main thread only.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/backend/Backend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRasterizer final : public TextRasterizer {
  public:
    SdlTextRasterizer() = default;
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    PixelImage renderText(const std::string& fontPath, float pixelSize,
                          const std::string& utf8) override;

    size_t openFontCount() const { return m_fonts.size(); }

  private:
    TTF_Font* font(const std::string& path, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::set<std::string> m_reportedFailures;
};

}  // namespace engine
