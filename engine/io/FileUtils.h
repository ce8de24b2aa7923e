#pragma once
// FileUtils: where the game's files are and how they are read and written.
//
// Read-only resources are found by bare name through an ordered list of search paths; relative
// search paths start at the resource root. Player data lives in the writable folder. Every
// write replaces its file atomically (see AtomicFile.h). Whether a file is there and what it
// holds is asked of the resource source (ResourceSource.h: plain files, or the platform's own
// reader). Reads never throw: a missing file
// reads as empty, a malformed property list as an empty dictionary, each with one log line
// naming the file. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"
#include "engine/io/Plist.h"

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();
    // Forgets every setting (root, search paths, writable folder, cache); for tests.
    static void destroyInstance();

    // The folder relative search paths start from. By default the first folder holding "res/"
    // found going upward from the executable's folder, else from the current folder, else the
    // current folder itself. With an install name set, an installed program's layout counts
    // too: a folder F holding "share/<name>/res/" makes F/share/<name> the root, so a program
    // in <prefix>/bin finds <prefix>/share/<name>/res wherever the prefix is.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const;  // "" on a phone: the package's asset root
    // The program's name under share/ (e.g. "quorrel"); set before the root is first asked for.
    void setInstallName(const std::string& name);

    // Replaces the search paths (order kept, duplicates dropped). An empty entry means the
    // resource root itself. The default list is {""}.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const;
    // Appends a path (or puts it first); a path already listed stays where it is unless
    // `front` moves it to the front.
    void addSearchPath(const std::string& path, bool front = false);

    // The file a name stands for: an absolute name is returned as it is; otherwise the first
    // search path (in order) that holds the name wins; otherwise a relative name that exists
    // as given (from the current folder) is returned as it is. "" and one log line when none.
    // Hits are cached until the root or the search paths change.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;  // a regular file (names are resolved)
    bool isDirectoryExist(const std::string& path) const;

    // The folder for player data, without a trailing slash, created on demand. Chosen in this
    // order: setWritablePath(), the environment variable QUORREL_DATA_DIR,
    // "$XDG_DATA_HOME/quorrel", "$HOME/.local/share/quorrel".
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);  // "" returns to the default choice

    // Whole-file reads of a name or path; "" / empty when the file cannot be read (logged).
    std::string getStringFromFile(const std::string& nameOrPath) const;
    std::vector<uint8_t> getDataFromFile(const std::string& nameOrPath) const;

    // Atomic whole-file replacement; false (and one log line) when the file could not be
    // written, in which case the previous content is untouched.
    [[nodiscard]] bool writeStringToFile(const std::string& text, const std::string& path) const;
    [[nodiscard]] bool writeDataToFile(const std::vector<uint8_t>& data,
                                       const std::string& path) const;

    // Property lists of a name or path. A name that cannot be found, a missing file, or a file
    // that is not a property list holding the right kind reads as empty, with one log line
    // naming the file.
    ValueMap getValueMapFromFile(const std::string& nameOrPath) const;
    ValueVector getValueVectorFromFile(const std::string& nameOrPath) const;
    // A read-only property list (a resource) through the resource source, with the same
    // statuses as readPlistFile (player files are read with readPlistFile itself).
    PlistDocument readResourcePlist(const std::string& path) const;
    [[nodiscard]] bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    [[nodiscard]] bool writeValueVectorToFile(const ValueVector& vector,
                                              const std::string& path) const;

    void purgeCachedEntries();

  private:
    FileUtils() = default;
    std::string resolveForReading(const std::string& nameOrPath) const;
    std::string searchFolder(const std::string& searchPath) const;
    // The root of a property list when it is of `kind`; null otherwise (logged).
    Value readPlistRoot(const std::string& nameOrPath, Value::Type kind) const;

    mutable std::string m_resourceRoot;
    std::string m_installName;
    std::vector<std::string> m_searchPaths{""};
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;
};

}  // namespace engine
