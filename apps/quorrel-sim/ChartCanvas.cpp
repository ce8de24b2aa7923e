/*
 * Paints rectangles, lines, translucent spans and small bitmap text into an RGB image in memory,
 * which savePng hands to the PNG writer. All drawing ends in plot(), which drops pixels outside
 * the image, so a shape may hang over an edge. Pixels are stored row by row from the top left,
 * three bytes each, with y growing downwards. Later drawing replaces what lies below it, except in
 * blendSpan, which reads the old pixel and mixes.
 */
#include "ChartCanvas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "PngWriter.h"

namespace {

// One character as a bitmap five pixels wide and seven high, one byte per row.
struct Glyph {
    char c;
    std::array<uint8_t, 7> rows;  // top to bottom; bit 4 is the leftmost pixel
};

// clang-format off
constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}}, {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
    {'^', {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};
// clang-format on

const Glyph& glyphFor(char c) {
    // The table holds capitals only, so small letters are drawn as capitals. The unsigned char
    // cast keeps toupper defined for bytes above 127.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont) {
        if (g.c == upper) {
            return g;
        }
    }
    // This relies on '?' being the last entry but one; new glyphs must go in before it.
    return kFont[std::size(kFont) - 2];  // '?' for what the font does not have
}

}  // namespace

// A width or height below 1 becomes 1, so the image has at least one pixel.
ChartCanvas::ChartCanvas(int width, int height, Rgb background)
    : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    // The factors are widened before multiplying, so a large image does not overflow int.
    m_rgb.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 3);
    fillRect(0, 0, m_width, m_height, background);
}

Rgb ChartCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        // Reading outside the image gives a default Rgb instead of failing, matching plot(), which
        // ignores such points.
        return {};
    }
    // In an image 100 pixels wide, the point (5, 2) starts at byte (2 * 100 + 5) * 3 = 615.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    return {m_rgb[i], m_rgb[i + 1], m_rgb[i + 2]};
}

void ChartCanvas::plot(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    m_rgb[i] = colour.r;
    m_rgb[i + 1] = colour.g;
    m_rgb[i + 2] = colour.b;
}

void ChartCanvas::fillRect(int x, int y, int w, int h, Rgb colour) {
    // Clipping before the loops means a huge rectangle costs no more than its visible part. With x
    // = -3 and w = 10 columns 0 to 6 are filled; a zero or negative size leaves the loops empty.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + w);
    const int y1 = std::min(m_height, y + h);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            plot(xx, yy, colour);
        }
    }
}

void ChartCanvas::line(double x0, double y0, double x1, double y1, Rgb colour, int thickness,
                       int dash) {
    // Infinite or NaN ends have no pixel to round to, so such a line is left out.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        return;
    }
    // Far-off ends are pulled in first, so a clipped line never walks millions of steps.
    const double limit = 4.0 * std::max(m_width, m_height);
    const auto pull = [limit](double v) { return std::clamp(v, -limit, limit); };
    x0 = pull(x0);
    y0 = pull(y0);
    x1 = pull(x1);
    y1 = pull(y1);
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Two samples per pixel of length leave no gaps after rounding. At least one step is needed,
    // because a line whose ends coincide would otherwise divide by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    // The brush covers -half to extra, which is exactly thickness pixels: 3 gives -1 to 1, and 4
    // gives -2 to 1, with the spare pixel to the left and above.
    const int half = std::max(1, thickness) / 2;
    const int extra = std::max(1, thickness) - 1 - half;
    for (int s = 0; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        // Distance along the line is cut into pieces of dash pixels and the odd ones are skipped:
        // with dash 6, 0 to 6 is drawn and 6 to 12 left blank. A dash of 0 or less draws a solid
        // line.
        if (dash > 0 && static_cast<int>(t * length / dash) % 2 == 1) {
            continue;
        }
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        for (int dy = -half; dy <= extra; ++dy) {
            for (int dx = -half; dx <= extra; ++dx) {
                plot(x + dx, y + dy, colour);
            }
        }
    }
}

// Mixes a colour into one column between two heights, given in either order. Both end rows are
// included, so two spans that meet on a row mix there twice.
void ChartCanvas::blendSpan(int x, double y0, double y1, Rgb colour, double opacity) {
    if (x < 0 || x >= m_width || !std::isfinite(y0) || !std::isfinite(y1)) {
        return;
    }
    // A span wholly outside the image leaves top greater than bottom, and the loop does not run:
    // in an image 100 high, 120 to 130 gives top 120 and bottom 99.
    const int top = std::max(0, static_cast<int>(std::lround(std::min(y0, y1))));
    const int bottom = std::min(m_height - 1, static_cast<int>(std::lround(std::max(y0, y1))));
    const double a = std::clamp(opacity, 0.0, 1.0);
    const auto mixed = [a](uint8_t under, uint8_t over) {
        // Opacity 0.25 with 200 below and 100 on top gives 150 + 25 = 175. The clamp above keeps
        // the result within a byte.
        return static_cast<uint8_t>(std::lround(under * (1 - a) + over * a));
    };
    for (int y = top; y <= bottom; ++y) {
        const Rgb under = pixel(x, y);
        plot(x, y, {mixed(under.r, colour.r), mixed(under.g, colour.g), mixed(under.b, colour.b)});
    }
}

int ChartCanvas::textWidth(const std::string& text, int scale) {
    // Each character takes five columns and one of space, and the space after the last is taken
    // off: three characters at scale 2 are 36 - 2 = 34 wide.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

// The point (x, y) is the top left corner of the first character, and each font pixel becomes a
// square of scale by scale. Everything stays on one line, as no character starts a new one.
int ChartCanvas::text(int x, int y, const std::string& text, Rgb colour, int scale) {
    int cx = x;
    for (char c : text) {
        const Glyph& g = glyphFor(c);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Column 0 tests bit 4 and column 4 tests bit 0, so the bits run from left to
                // right.
                if ((g.rows[static_cast<size_t>(row)] >> (4 - col)) & 1) {
                    fillRect(cx + col * scale, y + row * scale, scale, scale, colour);
                }
            }
        }
        cx += 6 * scale;
    }
    // The width leaves out the last gap, so a caller that continues the text at x plus this result
    // must add scale itself.
    return textWidth(text, scale);
}

bool ChartCanvas::savePng(const std::string& path) const {
    return writeRgbPng(path, m_width, m_height, m_rgb);
}
