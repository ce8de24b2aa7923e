// SDL_ttf text: white glyphs with alpha coverage at the asked pixel size, lines split at "\n",
// every shipped font opens, a missing font is reported once and yields nothing.

#include <gtest/gtest.h>

#include <string>

#include "display/DisplayTestSupport.h"
#include "engine/backend/sdl/SdlTextRasterizer.h"
#include "engine/base/Log.h"

namespace {

// Text is rendered through the backend's rasterizer with font files from the source tree, and the
// resulting images are judged by size and by counting solid white pixels. Exact glyph shapes are
// not compared, so the limits leave room for differences in hinting and leading. The backend is
// rebuilt for each test, which matters for the missing font check, where reports are counted.
const std::string kFonts = std::string(QUORREL_SOURCE_DIR) + "/res/fonts/";

// Pixels are four bytes, and the i + 3 bound keeps a truncated last pixel from being read past the
// end. An empty image counts as 0.
int opaqueWhitePixels(const engine::PixelImage& image) {
    int count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        if (image.rgba[i] == 255 && image.rgba[i + 1] == 255 && image.rgba[i + 2] == 255 &&
            image.rgba[i + 3] == 255) {
            ++count;
        }
    }
    return count;
}

class SdlTextRasterizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = displaytest::makeHeadlessBackend(64, 64);
        ASSERT_NE(backend, nullptr);
    }
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(SdlTextRasterizerTest, EveryShippedFontRendersWhiteGlyphsAtTheAskedSize) {
    for (const char* file :
         {"LiberationSans-Regular.ttf", "Comfortaa-Bold.ttf", "ComicNeue-Bold.otf"}) {
        SCOPED_TRACE(file);
        // The two sizes come to 25 and 50 pixels. Doubling should roughly double both dimensions;
        // the checks below ask for more than 1.5 times, since rounding and hinting keep it from
        // being exact.
        const auto small = backend->text().renderText(kFonts + file, 12.5f * 2, "12345");
        const auto large = backend->text().renderText(kFonts + file, 25.0f * 2, "12345");
        ASSERT_GT(small.width, 0);
        // Rows are packed with no padding, so the byte count is exactly width * height * 4.
        ASSERT_EQ(small.rgba.size(), static_cast<size_t>(small.width * small.height * 4));
        // Line height follows the pixel size (within the font's own leading).
        EXPECT_GE(small.height, 20);
        EXPECT_LE(small.height, 40);
        EXPECT_GT(large.width, small.width * 3 / 2);
        EXPECT_GT(large.height, small.height * 3 / 2);
        EXPECT_GT(opaqueWhitePixels(large), 50) << "glyph interiors are fully covered";
    }
}

TEST_F(SdlTextRasterizerTest, NewlinesStartNewLines) {
    const std::string font = kFonts + "LiberationSans-Regular.ttf";
    const auto one = backend->text().renderText(font, 20, "250");
    const auto two = backend->text().renderText(font, 20, "250\n250");
    ASSERT_GT(one.height, 0);
    // Two lines should take twice the height of one, with 2 pixels of slack for spacing. The width
    // stays the same because the lines are identical.
    EXPECT_GE(two.height, one.height * 2 - 2);
    EXPECT_EQ(two.width, one.width);
}

TEST_F(SdlTextRasterizerTest, MissingFontOrEmptyTextGiveAnEmptyImage) {
    engine::LogCapture capture;
    auto& text = backend->text();
    EXPECT_TRUE(text.renderText(kFonts + "NoSuchFont.ttf", 20, "x").rgba.empty());
    // Another size and another text with the same missing file: the report is tied to the file, so
    // the count below stays at 1.
    EXPECT_TRUE(text.renderText(kFonts + "NoSuchFont.ttf", 30, "y").rgba.empty());
    EXPECT_EQ(capture.lines().size(), 1u) << "one line per missing font file";
    EXPECT_TRUE(text.renderText(kFonts + "LiberationSans-Regular.ttf", 20, "").rgba.empty());
    // Absurd sizes are clamped, not passed on.
    EXPECT_FALSE(text.renderText(kFonts + "LiberationSans-Regular.ttf", -5, "1").rgba.empty());
    // A negative size and a huge one both still have to yield a picture.
    EXPECT_FALSE(text.renderText(kFonts + "LiberationSans-Regular.ttf", 1e9f, "1").rgba.empty());
}

}  // namespace
