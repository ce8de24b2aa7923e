#pragma once
// Shared set-up for engine-core tests: a clean Director (optionally on a NullBackend) per test,
// and small picture fixtures.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace coretest {

// Each test starts and ends with a clean Director and an empty autorelease pool.
class DirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
    }
    engine::Director* director() { return engine::Director::getInstance(); }
};

// The same with a NullBackend (1136 x 640 window) installed.
class BackendTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        backend = std::make_unique<engine::NullBackend>();
        director()->setBackend(backend.get());
    }
    void TearDown() override {
        DirectorTest::TearDown();  // detaches the backend before it is destroyed
        backend.reset();
    }
    std::unique_ptr<engine::NullBackend> backend;
};

// A folder of its own under the temp dir, removed at the end.
class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("quorrel_core_" + std::string(info->test_suite_name()) + "_" + info->name() +
                  "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

// Writes the start of a PNG (signature, IHDR with the size, IEND): enough for the header
// reader; it is not decodable picture data.
inline std::string writePngHeader(const std::string& path, uint32_t width, uint32_t height) {
    const auto be = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes +=
        be(13) + "IHDR" + be(width) + be(height) + std::string("\x08\x06\x00\x00\x00", 5) + be(0);
    bytes += be(0) + "IEND" + be(0);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace coretest
