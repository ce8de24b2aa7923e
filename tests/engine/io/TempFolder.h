/*
 * Gives each test its own real directory and helpers that fill it, list it and read files back
 * without the code under test. The constructor creates the directory and the destructor deletes
 * it, so paths taken from it are valid just while the object lives.
 */
#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorrel-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, not a
        // const pointer.
        if (char* made = ::mkdtemp(pattern.data())) {
            m_path = made;
        }
    }
    ~TempFolder() {
        // With an error_code, remove_all reports filesystem errors there instead of throwing out
        // of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    // Writes a file (and its folders) directly, bypassing the code under test.
    void put(const std::string& name, const std::string& text) const {
        std::filesystem::path p = file(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        // Iteration order is unspecified, so compare whole lists only when one entry is expected.
        for (const auto& e : std::filesystem::directory_iterator(m_path)) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

  private:
    std::string m_path;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
