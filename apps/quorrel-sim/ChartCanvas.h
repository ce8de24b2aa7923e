// ChartCanvas: a small RGB raster for the report's charts: rectangles, lines of any width,
// filled vertical spans and text in a built-in 5 x 7 pixel font (digits, capital letters, the
// usual signs; small letters are drawn as capitals), scaled by whole pixels.
// Coordinates are pixels, x to the right, y down; everything is clipped to the canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

class ChartCanvas {
  public:
    ChartCanvas(int width, int height, Rgb background);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb pixel(int x, int y) const;

    void fillRect(int x, int y, int w, int h, Rgb colour);
    // A line from (x0, y0) to (x1, y1), `thickness` pixels wide; with dash > 0, drawn in dashes
    // of that many pixels with gaps as long.
    void line(double x0, double y0, double x1, double y1, Rgb colour, int thickness = 1,
              int dash = 0);
    // Blends colour over the column x from y0 to y1 (either order) at `opacity` 0..1.
    void blendSpan(int x, double y0, double y1, Rgb colour, double opacity);

    // Text with its top-left corner at (x, y); `scale` pixels per font pixel. Returns its width.
    int text(int x, int y, const std::string& text, Rgb colour, int scale = 2);
    static int textWidth(const std::string& text, int scale = 2);
    static int textHeight(int scale = 2) { return 7 * scale; }

    // Writes the canvas as a PNG file; false when it cannot.
    bool savePng(const std::string& path) const;

  private:
    void plot(int x, int y, Rgb colour);

    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgb;
};
