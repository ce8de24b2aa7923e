/*
 * Measures text as soon as it changes and draws it later. Changes to the text, font, alignment or
 * dimensions lead to updateContent(), which for system fonts renders the lines into one texture
 * page and for character maps just multiplies cells. draw() then places the page as a single quad,
 * or sends one quad per mapped byte. m_texture holds the page in the first case and the loaded
 * picture in the second, with m_charMap telling them apart. The font path is resolved when the
 * name is set and then kept, so aliases need to be registered before the labels that use them.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "engine/backend/null/NullTextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

std::map<std::string, std::string>& fontAliases() {
    // Built on first use, so an alias can be registered even from another static initialiser, and
    // not destroyed at exit, so late callers still find it.
    static auto* aliases = new std::map<std::string, std::string>();
    return *aliases;
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    // The length test must come first: for a string shorter than the suffix, the unsigned
    // subtraction would wrap round.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Gives one more line than there are '\n' characters: "a\n\nb" gives "a", "" and "b", and an empty
// text gives one empty line. Empty lines are kept so that they take up height on the page.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// The share of the free space that goes on the left: with 40 units free, the text starts at 0, 20
// or 40.
float alignFactor(TextHAlignment h) {
    return h == TextHAlignment::LEFT ? 0.0f : h == TextHAlignment::CENTER ? 0.5f : 1.0f;
}

}  // namespace

void Label::registerFontAlias(const std::string& alias, const std::string& fontFile) {
    // Registering an alias again replaces its file, but labels that already hold a resolved path
    // keep the old one.
    fontAliases()[alias] = fontFile;
}

std::string Label::resolveFontPath(const std::string& fontName) {
    const auto& aliases = fontAliases();
    std::string file;
    // Aliases are looked up first, so even a name ending in ".ttf" can be redirected. The suffix
    // test after it is case-sensitive: "A.TTF" without an alias falls through to the default font.
    if (auto it = aliases.find(fontName); it != aliases.end()) {
        file = it->second;
    } else if (endsWith(fontName, ".ttf") || endsWith(fontName, ".otf")) {
        file = fontName;
    } else {
        static auto* warned = new std::set<std::string>();
        // insert() reports true just for a name not yet in the set, which limits the log to one
        // line per name.
        if (warned->insert(fontName).second) {
            logWarning("Label: no font file is registered for \"%s\"; using the default font",
                       fontName.c_str());
        }
        if (auto def = aliases.find(""); def != aliases.end()) {
            file = def->second;
        }
    }
    return file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new (std::nothrow) Label();
    if (label == nullptr) {
        return nullptr;
    }
    // Until autorelease() is called the label belongs to this function, so a failed init deletes
    // it directly. The caller gets an autoreleased label and must retain it, or hand it to an
    // owner, to keep it.
    if (!label->initWithSystemFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    auto* label = new (std::nothrow) Label();
    if (label == nullptr) {
        return nullptr;
    }
    if (!label->initWithCharMap(charMapFile, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_text = text;
    m_fontName = fontName;
    m_fontPath = resolveFontPath(fontName);
    // A size of zero or less becomes 12 here, whereas setSystemFontSize() ignores such a value and
    // keeps the current size.
    m_fontSize = fontSize > 0 ? fontSize : 12.0f;
    m_dimensions = dimensions;
    m_hAlignment = h;
    m_vAlignment = v;
    // Has to come last, since it measures and renders from the fields set above.
    updateContent();
    return true;
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startChar) {
    // Refused before the picture is loaded; drawCharMap() later divides by the cell size, which
    // must not be zero.
    if (itemWidth <= 0 || itemHeight <= 0) {
        logWarning("Label::createWithCharMap(%s): cells of %d x %d are not a size",
                   charMapFile.c_str(), itemWidth, itemHeight);
        return false;
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(charMapFile);
    if (texture == nullptr) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_charMap = true;
    m_texture = texture;
    const float scale = contentScale();
    // Only the height decides how the picture is read. Cells of 16 x 32 at scale 2 in a picture 64
    // pixels high are 32 x 64 pixels, so 16 x 32 points. If the picture is 32 pixels high, the
    // cells are 16 x 32 pixels and show at 8 x 16 points.
    if (texture->getPixelsHigh() >= itemHeight * scale) {
        m_cellPixelsWide = itemWidth * scale;
        m_cellPixelsHigh = itemHeight * scale;
    } else {
        m_cellPixelsWide = static_cast<float>(itemWidth);
        m_cellPixelsHigh = static_cast<float>(itemHeight);
    }
    m_cellWidth = m_cellPixelsWide / scale;
    m_cellHeight = m_cellPixelsHigh / scale;
    m_startChar = startChar;
    updateContent();
    return true;
}

float Label::contentScale() const {
    const float s = Director::getInstance()->getContentScaleFactor();
    // Callers divide by this value, so a factor of zero or less is replaced by 1.
    return s > 0 ? s : 1.0f;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs nothing, which matters because updateContent() may render
    // a whole new texture.
    if (text == m_text) {
        return;
    }
    m_text = text;
    updateContent();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == m_hAlignment && v == m_vAlignment) {
        return;
    }
    m_hAlignment = h;
    m_vAlignment = v;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    // Zero means no fixed size in that direction, and negative values are treated the same way.
    m_dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateContent();
}

void Label::setSystemFontName(const std::string& fontName) {
    // A character map has no font, so the call leaves it untouched.
    if (m_charMap || fontName == m_fontName) {
        return;
    }
    m_fontName = fontName;
    m_fontPath = resolveFontPath(fontName);
    updateContent();
}

void Label::setSystemFontSize(float fontSize) {
    if (m_charMap || fontSize <= 0 || fontSize == m_fontSize) {
        return;
    }
    m_fontSize = fontSize;
    updateContent();
}

// Sets the content size from the current fields. A character map takes one cell per byte, '\n'
// included, and ignores the dimensions: 5 bytes with cells 8 points wide make 40 points. System
// text uses the dimensions where they are set and the measured size elsewhere, separately for
// width and height.
void Label::updateContent() {
    if (m_charMap) {
        const float count = static_cast<float>(m_text.size());
        m_textSize = Size(count * m_cellWidth, m_text.empty() ? 0.0f : m_cellHeight);
        setContentSize(m_textSize);
        return;
    }
    renderSystemText();
    Size size = m_textSize;
    if (m_dimensions.width > 0) {
        size.width = m_dimensions.width;
    }
    if (m_dimensions.height > 0) {
        size.height = m_dimensions.height;
    }
    setContentSize(size);
}

// Works in two passes, because the page can be allocated only once the widest line and the total
// height are known. The first pass renders and measures the lines; the second copies them into the
// page, one below the other.
void Label::renderSystemText() {
    const float scale = contentScale();
    const float pixelSize = m_fontSize * scale;
    Backend* backend = Director::getInstance()->getBackend();
    // Recorded before the early returns, so draw() does not repeat a render that gave no texture
    // on every frame; it tries again when the backend differs.
    m_renderedFor = backend;
    m_texture.reset();
    m_textSize = Size::ZERO;
    if (m_text.empty()) {
        return;
    }
    const std::vector<std::string> lines = splitLines(m_text);
    std::vector<PixelImage> images(lines.size());
    int totalWidth = 0;
    int totalHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        PixelImage& image = images[i];
        if (backend != nullptr && !lines[i].empty()) {
            image = backend->text().renderText(m_fontPath, pixelSize, lines[i]);
        } else if (backend == nullptr) {
            // Without a backend just the width is estimated; the height is still 0 and is filled
            // in by the line height below.
            image.width = NullTextRasterizer::countGlyphs(lines[i]) *
                          NullTextRasterizer::glyphWidth(pixelSize);
        }
        // Pixels take four bytes, so a 10 x 5 image needs 200, and the memcpy below would read
        // past the end of a shorter buffer. The width is kept and still counts towards the page
        // width.
        if (image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
            image.rgba.clear();  // a broken image is drawn as nothing
            image.height = 0;
        }
        // Empty lines and lines without a usable image get the standard line height, so the lines
        // after them stay in place.
        if (image.height <= 0) {
            image.height = NullTextRasterizer::lineHeight(pixelSize);
        }
        totalWidth = std::max(totalWidth, image.width);
        totalHeight += image.height;
    }
    // Converts pixels back to points: 200 pixels at scale 2 are 100 points. It is set before the
    // return below, so the label has a size even when no texture can be made.
    m_textSize = Size(totalWidth / scale, totalHeight / scale);
    if (backend == nullptr || totalWidth <= 0 || totalHeight <= 0) {
        return;
    }
    PixelImage page;
    page.width = totalWidth;
    page.height = totalHeight;
    // Filled with zeros, so the parts of the page beside shorter lines and on blank lines stay
    // transparent.
    page.rgba.assign(static_cast<size_t>(totalWidth) * totalHeight * 4, 0);
    int top = 0;
    for (const PixelImage& image : images) {
        if (!image.rgba.empty()) {
            // Aligns the lines against each other inside the page: a centred line of 60 pixels on
            // a page of 100 starts at pixel 20. As this is fixed in the texture, a new alignment
            // needs a new render.
            const int left =
                static_cast<int>((totalWidth - image.width) * alignFactor(m_hAlignment));
            for (int row = 0; row < image.height; ++row) {
                // Copied row by row because page rows are longer than image rows. On a page 100
                // wide, row 3 with left 20 starts at byte (300 + 20) * 4 = 1280.
                std::memcpy(&page.rgba[(static_cast<size_t>(top + row) * totalWidth + left) * 4],
                            &image.rgba[static_cast<size_t>(row) * image.width * 4],
                            static_cast<size_t>(image.width) * 4);
            }
        }
        top += image.height;
    }
    m_texture = Texture2D::createWithImage(page);
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_text.empty()) {
        return;
    }
    if (!m_charMap && (!m_texture || m_texture->getHandle() == kNoTexture) &&
        m_renderedFor != Director::getInstance()->getBackend()) {
        renderSystemText();  // made before there was a backend, or on one since replaced
    }
    if (!m_texture || m_texture->attachedHandle() == kNoTexture) {
        return;
    }
    const Color3B& tint = getDisplayedColor();
    // Multiplies the text colour by the node's own colour, where 255 changes nothing: 200 tinted
    // by 128 gives 25600 / 255, cut to 100.
    const Color4B color(static_cast<uint8_t>(m_textColor.r * tint.r / 255),
                        static_cast<uint8_t>(m_textColor.g * tint.g / 255),
                        static_cast<uint8_t>(m_textColor.b * tint.b / 255),
                        static_cast<uint8_t>(m_textColor.a * getDisplayedOpacity() / 255));
    if (m_charMap) {
        drawCharMap(renderer, transform, color);
        return;
    }
    const Size& box = getContentSize();
    // Places the whole block of text in the content box: 120 points of text centred in 200 start
    // at x = 40. Without dimensions the two sizes match and the offset is 0; text wider than the
    // box can start at a negative x and stick out.
    const float x = (box.width - m_textSize.width) * alignFactor(m_hAlignment);
    // y grows upwards, so TOP needs the largest offset: with a box 50 high and text 20 high, TOP
    // gives 30, CENTER 15 and BOTTOM 0.
    const float y = m_vAlignment == TextVAlignment::TOP      ? box.height - m_textSize.height
                    : m_vAlignment == TextVAlignment::CENTER ? (box.height - m_textSize.height) / 2
                                                             : 0.0f;
    const float w = m_textSize.width, h = m_textSize.height;
    const Vec2 corners[4] = {transform.apply(Vec2(x, y)), transform.apply(Vec2(x + w, y)),
                             transform.apply(Vec2(x, y + h)), transform.apply(Vec2(x + w, y + h))};
    // Corners run bottom left, bottom right, top left, top right. The first row of the picture is
    // at v = 0, so the bottom corners take v = 1.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    renderer.drawQuad(m_texture->getHandle(), corners, uvs, color);
}

void Label::drawCharMap(Renderer& renderer, const AffineTransform& transform,
                        const Color4B& color) {
    const float texW = static_cast<float>(m_texture->getPixelsWide());
    const float texH = static_cast<float>(m_texture->getPixelsHigh());
    // Cut to whole cells: a picture 100 pixels wide with cells of 32 has 3 columns, and the rest
    // is unused. If not even one cell fits, the return below also prevents a modulo by zero.
    const int perRow = static_cast<int>(texW / m_cellPixelsWide);
    const int rows = static_cast<int>(texH / m_cellPixelsHigh);
    if (perRow <= 0 || rows <= 0) {
        return;
    }
    for (size_t i = 0; i < m_text.size(); ++i) {
        // The cast keeps bytes of 128 and above positive where char is signed. With startChar 48
        // and 5 cells per row, '7' (55) has index 7, which is column 2 of row 1. Text is read byte
        // by byte, so a multi-byte UTF-8 character takes several cells.
        const int index = static_cast<unsigned char>(m_text[i]) - m_startChar;
        if (index < 0 || index >= perRow * rows) {
            continue;  // no cell for this character: a blank of one cell
        }
        const int column = index % perRow;
        const int row = index / perRow;
        const float u0 = static_cast<float>(column) * m_cellPixelsWide / texW;
        const float u1 = u0 + m_cellPixelsWide / texW;
        const float v0 = static_cast<float>(row) * m_cellPixelsHigh / texH;
        const float v1 = v0 + m_cellPixelsHigh / texH;
        const float x = static_cast<float>(i) * m_cellWidth;
        const Vec2 corners[4] = {transform.apply(Vec2(x, 0)),
                                 transform.apply(Vec2(x + m_cellWidth, 0)),
                                 transform.apply(Vec2(x, m_cellHeight)),
                                 transform.apply(Vec2(x + m_cellWidth, m_cellHeight))};
        const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        renderer.drawQuad(m_texture->getHandle(), corners, uvs, color);
    }
}

}  // namespace engine
