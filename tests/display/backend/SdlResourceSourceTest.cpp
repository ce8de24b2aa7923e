// Resources read through SDL_RWops, from a source held in memory (as a phone's package assets
// are, out of the file system's sight): the engine finds, reads and decodes them through the
// one seam, and the file system still answers for what it holds.

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "display/DisplayTestSupport.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/backend/sdl/SdlResourceSource.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PngInfo.h"
#include "engine/io/ResourceSource.h"

namespace {

// A map from path to bytes stands in for the packaged assets, and the fixture's callback opens its
// entries as SDL streams for the resource source. That source is installed globally and a fresh
// FileUtils is pointed at it, so a bare name goes through the search paths to a full path, then to
// bytes, and on to the plist and PNG readers. The helper here fills the map with a real picture
// from disk and gives an empty string if the file cannot be opened. Both globals are reset after
// every test.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SdlResourceSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files["assets/res/stageinfo/tiny_info.plist"] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "<key>MaxLineSystemNum</key><integer>9</integer>\n</dict>\n</plist>\n";
        // The key must equal what FileUtils builds from root, search path and file name: "assets"
        // + "res/images" + "button-hd.png".
        files["assets/res/images/button-hd.png"] =
            fileText(std::string(QUORREL_SOURCE_DIR) +
                     "/res/images/iphone_retina/Others/BonusWheel/BT_spin01-hd.png");
        // A picture that could not be read would be an empty string; stopping here points to the
        // cause instead of a later decoding error.
        ASSERT_GT(files["assets/res/images/button-hd.png"].size(), 24u);
        // The stream reads straight from the map's string without copying it, so an entry must not
        // change while a stream on it is open. A null result means the path is not held in memory,
        // and the source then turns to the file system. The callback keeps a pointer to the
        // fixture and must not be called after the fixture is gone.
        source = std::make_shared<engine::SdlResourceSource>([this](const std::string& path) {
            auto it = files.find(path);
            return it == files.end()
                       ? nullptr
                       : SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
        });
        engine::setResourceSource(source);
        // Dropping the instance first means the root and search paths set by an earlier test do
        // not leak into this one.
        engine::FileUtils::destroyInstance();
        fu = engine::FileUtils::getInstance();
        fu->setResourceRoot("assets");  // a relative root, as a phone's assets are named
        fu->setSearchPaths({"res/images", "res/stageinfo"});
    }
    // The installed source calls back into this fixture, so it has to be removed from the global
    // slot before the fixture is destroyed.
    void TearDown() override {
        engine::setResourceSource(nullptr);
        engine::FileUtils::destroyInstance();
    }

    std::map<std::string, std::string> files;
    std::shared_ptr<engine::SdlResourceSource> source;
    engine::FileUtils* fu = nullptr;
};

TEST_F(SdlResourceSourceTest, NamesAreFoundReadAndDecodedFromMemory) {
    // The plist is not under res/images, the first search path, so the lookup has to move on to
    // res/stageinfo.
    EXPECT_EQ(fu->fullPathForFilename("tiny_info.plist"), "assets/res/stageinfo/tiny_info.plist");
    EXPECT_TRUE(fu->isFileExist("button-hd.png"));
    const engine::ValueMap map = fu->getValueMapFromFile("tiny_info.plist");
    EXPECT_EQ(engine::valueFor(map, "MaxLineSystemNum").asInt(), 9);
    EXPECT_EQ(fu->getStringFromFile("tiny_info.plist"),
              files["assets/res/stageinfo/tiny_info.plist"]);

    int w = 0;
    int h = 0;
    ASSERT_TRUE(engine::readPngSize("assets/res/images/button-hd.png", &w, &h));
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    auto backend = displaytest::makeHeadlessBackend(64, 64);
    ASSERT_NE(backend, nullptr);
    engine::setResourceSource(source);  // ahead of the one the backend installs for itself
    int tw = 0;
    int th = 0;
    const engine::TextureHandle texture =
        backend->sdlRenderer().loadTexture(fu->fullPathForFilename("button-hd.png"), &tw, &th);
    EXPECT_NE(texture, engine::kNoTexture);
    // The size read by readPngSize and the size of the texture come by different routes from the
    // same bytes, so they have to agree.
    EXPECT_EQ(tw, w);
    EXPECT_EQ(th, h);
    backend->sdlRenderer().destroyTexture(texture);
}

TEST_F(SdlResourceSourceTest, WhatIsNeitherThereNorAFileIsToldApart) {
    // Both answers are checked for each path, because isFile alone cannot separate a missing path
    // from a folder: both give false, but reading gives NotFound for one and Unreadable for the
    // other.
    const struct {
        std::string path;
        bool isFile;
        engine::ResourceBytes::Status status;
    } cases[] = {
        {"assets/res/images/button-hd.png", true, engine::ResourceBytes::Status::Ok},
        {"assets/res/images/missing-hd.png", false, engine::ResourceBytes::Status::NotFound},
        {std::string(QUORREL_SOURCE_DIR) + "/res", false,
         engine::ResourceBytes::Status::Unreadable},  // a folder on disk
        {std::string(QUORREL_SOURCE_DIR) + "/res/stageinfo/stage1_info.plist", true,
         engine::ResourceBytes::Status::Ok},  // a plain file still reads, by absolute path
        {"", false, engine::ResourceBytes::Status::NotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(source->isFile(c.path), c.isFile) << c.path;
        // The second argument caps the read, here at 1,048,576 bytes.
        EXPECT_EQ(source->read(c.path, 1 << 20).status, c.status) << c.path;
    }
    // A name found under none of the search paths gives an empty path, not the bare name.
    EXPECT_EQ(fu->fullPathForFilename("missing-hd.png"), "");
    EXPECT_EQ(source->read("assets/res/images/button-hd.png", 8).bytes,
              files["assets/res/images/button-hd.png"].substr(0, 8))
        << "a read stops at the bytes asked for";
}

}  // namespace
