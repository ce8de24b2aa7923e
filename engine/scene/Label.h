#pragma once
// Label: a node that shows text, either in a system font (rasterised by the backend's
// TextRasterizer, tinted with the text colour) or from a character map (a picture of equal
// cells, left to right then top to bottom, the first cell showing startChar).
//
// The content size follows the text at once (also without a backend, from the same box-per-glyph
// estimate the null backend draws), so layouts and hit tests do not wait for a frame. Lines
// break only at '\n'. With dimensions set the content size is the dimensions and the text is
// placed inside by the alignments. Anchor (0.5, 0.5) by default.
//
// Font names: a name registered with registerFontAlias() stands for that font file; any other
// name ending in ".ttf"/".otf" is a font file itself; other names use the font registered under
// the alias "" (the default font), with one log line the first time an unknown name is used. Font
// files are resolved through FileUtils.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
  public:
    // fontSize in points.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize) {
        return createWithSystemFont(text, fontFile, fontSize);
    }
    // itemWidth/itemHeight: one cell in points (itemWidth x content scale pixels of the picture;
    // a picture less tall than that is read as cells of itemWidth x itemHeight pixels). nullptr
    // when the picture cannot be loaded.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startChar);

    static void registerFontAlias(const std::string& alias, const std::string& fontFile);
    // The resolved font file for a font name ("" when none).
    static std::string resolveFontPath(const std::string& fontName);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }
    void setAlignment(TextHAlignment h) { setAlignment(h, m_vAlignment); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(m_hAlignment, v); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return m_fontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return m_fontSize; }
    bool isCharMap() const { return m_charMap; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Label() = default;
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v);
    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                         int startChar);

  private:
    void updateContent();
    void renderSystemText();
    void drawCharMap(Renderer& renderer, const AffineTransform& transform, const Color4B& color);
    float contentScale() const;

    std::string m_text;
    std::string m_fontName;
    std::string m_fontPath;
    float m_fontSize = 0;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;
    Color4B m_textColor = Color4B::WHITE;

    RefPtr<Texture2D> m_texture;       // the rendered text, or the char map picture
    Backend* m_renderedFor = nullptr;  // the backend the text was last rendered with
    Size m_textSize;                   // points covered by the text itself
    bool m_charMap = false;
    float m_cellWidth = 0;   // points
    float m_cellHeight = 0;  // points
    float m_cellPixelsWide = 0;
    float m_cellPixelsHigh = 0;
    int m_startChar = 0;
};

}  // namespace engine
